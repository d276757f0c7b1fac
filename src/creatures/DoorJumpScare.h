#pragma once

#include "level/StoryServices.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class AudioSource;
class DecorAI;
class SceneObject;

/// Level 5's hut door: whispers until the player steps into its trigger volume, then shows its first child
/// and the scary decor; once the player faces world +X the decor jerks round, two lines run and the moving
/// decor takes over. Expected only in level 5 (it does not test the level itself).
class DoorJumpScare : public Behaviour {
public:
    /// The hints, lines, fade, sounds and gameplay handler it works with; handed in when the scene is built.
    StoryServices story;
    /// The decor piece that shows up inside the hut.
    Ref<SceneObject> scaryDecor;
    /// Only its world rotation is used: the pose the piece jerks to.
    Ref<SceneObject> decorNewPos;
    /// The moving decor that takes over.
    Ref<DecorAI> decorAI;

    /// The scare starts when the player's flattened forward is strictly closer than this to world +X
    /// (degrees).
    static constexpr float kSeeAngle = 10.0f;
    /// Scaled seconds the piece takes to jerk round.
    static constexpr float kJerkSeconds = 0.25f;

    bool EnteredHut() const { return enteredHut; }
    bool HasSeenGhost() const { return hasSeenGhost; }

    /// Starts the looping whisper, finds the player, hides the first child and the piece, adds the whisper
    /// hint.
    void Start() override;
    /// Watches for the player facing +X once inside.
    void Update() override;
    /// The player's first entry stops the whisper and shows the first child and the piece.
    void OnTriggerEnter(Component& other) override;

private:
    /// True when `forward`, with its vertical part removed, is strictly within kSeeAngle of world +X.
    /// A forward straight up or down faces nowhere.
    static bool FacesPlusX(const Vector3& forward);
    Routine ScareNow();
    void SetShown(bool shown);

    Ref<SceneObject> player;
    Ref<AudioSource> source;
    bool hasSeenGhost = false;
    bool enteredHut = false;
};
