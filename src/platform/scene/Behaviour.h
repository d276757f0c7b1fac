#pragma once

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>

class ImmediateGui;

/// A component with per-frame callbacks, routines and delayed calls.
/// Callbacks run on the main thread in the engine's frame order.
class Behaviour : public Component {
public:
    bool Enabled() const { return m_enabled; }
    /// Enabling or disabling calls OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Runs the routine's first step now; later steps run in the frame phases of their waits.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    /// Calls `fn` after `delay` seconds of scaled time, unless this behaviour is gone by then.
    uint64_t Invoke(std::function<void()> fn, float delay);
    uint64_t InvokeRepeating(std::function<void()> fn, float delay, float rate);
    void CancelInvoke(uint64_t id);
    void CancelInvoke();
    bool IsInvoking() const;

    // Engine callbacks; all optional.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGui(ImmediateGui& gui) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Component& other) {}
    virtual void OnTriggerExit(Component& other) {}

private:
    friend class SceneObject;
    friend class Engine;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;
    bool m_startQueued = false;
    // Index in the engine's list of enabled behaviours, -1 when not in it.
    int m_activeIndex = -1;
};
