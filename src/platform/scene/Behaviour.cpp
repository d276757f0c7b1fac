/*
 * Passes a behaviour's requests to the engine that owns its scene, reached through its object
 * rather than through the current-engine pointer. Routines and delayed calls are registered with
 * the behaviour as owner, so they can be stopped together, and with its life token. These calls
 * need an attached object, so a constructor must not make them.
 */
#include "platform/scene/Behaviour.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {
Engine& EngineOf(const Behaviour& b) { return b.GetObject().GetScene().GetEngine(); }
} // namespace

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again ends here, so the engine hears only of real changes.
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    EngineOf(*this).OnBehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return m_enabled && GetObject().ActiveInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // An inactive object runs no routines.
    if (!GetObject().ActiveInHierarchy() || GetObject().IsDestroyPending()) {
        // The caller gets an empty handle back, and the routine's first step does not run.
        Log::Warning("Routine: '" + GetObject().Name() + "' is inactive; the routine was not started");
        return {};
    }
    return EngineOf(*this).Routines().Start(std::move(routine), this, LifeToken());
}

void Behaviour::StopRoutine(RoutineHandle handle) { EngineOf(*this).Routines().Stop(handle); }
void Behaviour::StopAllRoutines() { EngineOf(*this).Routines().StopAll(this); }
bool Behaviour::IsRoutineRunning(RoutineHandle handle) const { return EngineOf(*this).Routines().IsRunning(handle); }

uint64_t Behaviour::Invoke(std::function<void()> fn, float delay) {
    return EngineOf(*this).Invokes().Invoke(std::move(fn), delay, this, LifeToken());
}

uint64_t Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
    return EngineOf(*this).Invokes().InvokeRepeating(std::move(fn), delay, rate, this, LifeToken());
}

void Behaviour::CancelInvoke(uint64_t id) { EngineOf(*this).Invokes().Cancel(id); }
void Behaviour::CancelInvoke() { EngineOf(*this).Invokes().CancelAll(this); }
bool Behaviour::IsInvoking() const { return EngineOf(*this).Invokes().IsInvoking(this); }
