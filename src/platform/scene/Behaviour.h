#pragma once

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Component.h"

#include <array>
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

    // Engine callbacks; all optional. The bodies of the four per-frame ones here take the behaviour off
    // that phase's list, so the engine calls only overrides each frame: an override never calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { m_withoutPhase |= PhaseBit(FramePhase::FixedUpdate); }
    virtual void Update() { m_withoutPhase |= PhaseBit(FramePhase::Update); }
    virtual void LateUpdate() { m_withoutPhase |= PhaseBit(FramePhase::LateUpdate); }
    virtual void OnGui(ImmediateGui& gui) { m_withoutPhase |= PhaseBit(FramePhase::Gui); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Component& other) {}
    virtual void OnTriggerExit(Component& other) {}

private:
    friend class SceneObject;
    friend class Engine;
    /// The per-frame callbacks, each with its own list of enabled behaviours in the engine.
    enum class FramePhase : uint8_t { FixedUpdate, Update, LateUpdate, Gui };
    static constexpr size_t kFramePhases = 4;
    static constexpr uint8_t PhaseBit(FramePhase phase) {
        return uint8_t(1u << static_cast<unsigned>(phase));
    }

    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;
    bool m_startQueued = false;
    // Phases whose callback this behaviour does not override (found on the first call).
    uint8_t m_withoutPhase = 0;
    // Index in the engine's list of enabled behaviours, -1 when not in it; the same per phase.
    int m_activeIndex = -1;
    std::array<int, kFramePhases> m_phaseIndex{-1, -1, -1, -1};
};
