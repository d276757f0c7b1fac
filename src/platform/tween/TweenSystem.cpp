/*
 * Steps the engine's TweenManager with the scaled and unscaled deltas of its GameTime.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/scene/Engine.h"

TweenSystem& TweenSystem::Of(Engine& engine) {
    return engine.Subsystems().Get<TweenSystem>(engine.Time());
}

void TweenSystem::Update() {
    m_tweens.Update(m_time.DeltaTime(), m_time.UnscaledDeltaTime());
}
