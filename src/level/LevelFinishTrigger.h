#pragma once

#include "level/StoryServices.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

/// The last level's finish point. Once the creature is dead, ReachFinishPoint lets the player comment
/// on it and marks the point with the hint; walking into the volume fades to black over 5 s and opens
/// the level-complete panel. The volume does not wait for the announcement.
class LevelEnds;
class LevelFinishTrigger : public Behaviour {
public:
    /// The hints, lines, fade, sounds and gameplay handler it works with; handed in when the scene is built.
    StoryServices story;
    /// What ends the level (the level session); handed in when the scene is built.
    LevelEnds* levelEnds = nullptr;
    /// The player has reached the finish point; the trigger is spent.
    bool isTriggered = false;

    /// Starts the finish routine: the two lines at 9 s and 16 s, then the finish point's hint shown.
    void ReachFinishPoint();
    void OnTriggerEnter(Component& other) override;

    static constexpr float kFirstLineAfter = 9.0f;
    static constexpr float kSecondLineAfter = 7.0f;
    static constexpr float kFadeSeconds = 5.0f;

private:
    Routine FinishRoutine();
};
