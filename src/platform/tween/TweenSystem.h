#pragma once

#include "platform/scene/EngineSubsystem.h"
#include "platform/tween/TweenManager.h"

class Engine;
class GameTime;

/// Plays the engine's tweens in the update phase, by the frame's scaled and unscaled deltas. Created
/// before the other subsystems (AddStandardSubsystems), so tweens advance right after the delayed calls.
class TweenSystem final : public EngineSubsystem {
public:
    explicit TweenSystem(const GameTime& time) : m_time(time) {}

    /// The engine's tween system, created on first use.
    static TweenSystem& Of(Engine& engine);

    TweenManager& Tweens() { return m_tweens; }

    void Update() override;

private:
    const GameTime& m_time;
    TweenManager m_tweens;
};
