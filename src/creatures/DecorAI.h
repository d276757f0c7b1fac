#pragma once

#include "level/StoryRoles.h"
#include "level/StoryServices.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class LevelEnds;
class AudioSource;
class ClipPlayer;
class SceneObject;

/// The moving decor of the hut's scare: once started it shows its first child swinging with a looping
/// creak until the player comes within kSettleDistance, then settles, flees with a sound, two lines
/// follow and the level completes. That is when its part in the level is to work; inert it stays still,
/// and gone it removes itself.
class DecorAI : public Behaviour {
public:
    /// The hints, lines, fade, sounds and gameplay handler it works with; handed in when the scene is built.
    StoryServices story;
    /// What ends the level (the level session); handed in when the scene is built.
    LevelEnds* levelEnds = nullptr;
    /// What the moving-decor hint marks: the hanging figure, which shows only once the scare starts (until
    /// then the hint waits); this object when empty. Authored.
    Ref<SceneObject> figure;

    /// Clip names played on the clip player of this object.
    static constexpr const char* animSwing = "DecorSwing";
    static constexpr const char* animNormal = "DecorNormal";
    static constexpr const char* animFlee = "DecorFlee";

    /// Straight distance (units) at or below which the swinging stops.
    static constexpr float kSettleDistance = 7.0f;
    /// Scaled seconds: settled to fleeing, fleeing to the last line, the last line to the level-complete
    /// panel.
    static constexpr float kSettleSeconds = 3.0f;
    static constexpr float kFleeSeconds = 12.0f;
    static constexpr float kLastLineSeconds = 4.0f;

    /// Its part in the level being played; set when the scene is built.
    DecorRole role = DecorRole::Inert;

    /// Starts ScareRoutine. Needs the player, clip player and source found when it works; otherwise it warns
    /// and does nothing.
    void PlayScareAnim();

    /// Working: registers the moving-decor hint (slot 1), finds the player, clip player and source.
    void Start() override;

private:
    Routine ScareRoutine();
    /// Swing clip and looping creak; the first child shows.
    void Swing();
    void Settle();
    void Flee();
    float DistanceToPlayer() const;
    void CompleteLevel();

    Ref<SceneObject> player;
    Ref<ClipPlayer> anim;
    Ref<AudioSource> source;
};
