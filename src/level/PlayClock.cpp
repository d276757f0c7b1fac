/*
 * Collects frame time in memory and adds it to the stored total when banked, so reading the time
 * played sums both parts.
 */
#include "level/PlayClock.h"

#include "core/StoryRecord.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/SettingsSystem.h"

double PlayClock::SecondsPlayed() const {
    return StoryRecord::Load(SettingsSystem::Of(GetObject().GetScene().GetEngine()).Store()).SecondsPlayed + m_pending;
}

void PlayClock::Update() {
    m_pending += GetObject().GetScene().GetEngine().Time().DeltaTime();
}

void PlayClock::OnApplicationQuit() {
    Bank();
}

void PlayClock::Bank() {
    if (m_pending <= 0.0) return;
    StoryRecord::AddSecondsPlayed(SettingsSystem::Of(GetObject().GetScene().GetEngine()).Store(), m_pending);
    // Cleared so that a second Bank, such as quitting after leaving the level, does not add the
    // same time twice.
    m_pending = 0.0;
}
