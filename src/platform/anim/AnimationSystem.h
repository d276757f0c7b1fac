#pragma once

#include "platform/scene/EngineSubsystem.h"
#include "platform/scene/Ref.h"

#include <vector>

class AnimatedBehaviour;

/// Advances every animator, clip player and timeline of one engine in its update phase, after the
/// behaviours' Update, with the frame's scaled delta. Reached through
/// engine.Subsystems().Get<AnimationSystem>().
class AnimationSystem : public EngineSubsystem {
public:
    /// Adds a player; destroyed ones drop out by themselves, disabled ones are skipped.
    void Add(AnimatedBehaviour& player);
    /// Players still alive (enabled or not).
    int PlayerCount() const;

    void Update() override;
    void SceneUnloading() override;

private:
    std::vector<Ref<AnimatedBehaviour>> m_players;
};
