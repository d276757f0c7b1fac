#pragma once

#include "level/StoryServices.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class LevelEnds;
class AudioSource;

/// The volume on top of the whistle tower. While the player stands in it the whistle button shows; the
/// whistle key then blows the whistle, and 6 s later the creature's roar wakes the desert and the level
/// ends 8 s after that. It does not test the level: it takes part wherever its object is active.
class WhistleTrigger : public Behaviour {
public:
    /// The hints, lines, fade, sounds and gameplay handler it works with; handed in when the scene is built.
    StoryServices story;
    /// What ends the level (the level session); handed in when the scene is built.
    LevelEnds* levelEnds = nullptr;
    /// Plays the creature's waking roar. Authored.
    Ref<AudioSource> monsterRoar;

    /// Registers the whistle tower's hint and the roar's source.
    void Start() override;
    /// Blows the whistle when its key goes down while the player is inside.
    void Update() override;
    void OnTriggerEnter(Component& other) override;
    void OnTriggerExit(Component& other) override;

    bool IsWhistling() const { return isWhistling; }
    bool CanWhistle() const { return canWhistle; }

    static constexpr float kWhistleVolume = 0.6f;
    static constexpr float kRoarAfter = 6.0f;
    static constexpr float kPanelDelay = 8.0f;

private:
    Routine WhistleRoutine();
    /// The player entering or leaving, while the whistle has not been blown.
    void SetPlayerInside(bool inside);

    bool isWhistling = false;
    bool canWhistle = false;
};
