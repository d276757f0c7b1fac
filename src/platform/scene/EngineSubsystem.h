#pragma once

class Engine;

/// An engine service with work in the frame phases (physics, navigation, audio, rendering).
/// Owned by the engine's subsystem registry; created on first use.
class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
    /// After every behaviour's FixedUpdate, once per fixed step of `fixedDelta` scaled seconds.
    virtual void FixedStep(float fixedDelta) {}
    /// After Update and the routines, delayed calls and tweens of the frame.
    virtual void Update() {}
    /// After LateUpdate.
    virtual void LateUpdate() {}
    /// In the render phase, before the GUI pass.
    virtual void Render() {}
    /// After the GUI pass (overlays such as toasts).
    virtual void RenderOverlay() {}
    /// The loaded scene is about to be destroyed (a scene load).
    virtual void SceneUnloading() {}
};
