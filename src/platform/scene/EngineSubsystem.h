#pragma once

class Engine;

/// An engine service with work in the frame phases (input, tweens, physics, navigation, audio, rendering,
/// the GUI pass). Owned by the engine's subsystem registry; each phase runs over the subsystems in
/// creation order.
class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
    /// At the start of the frame, before time advances (input sampling).
    virtual void BeginFrame() {}
    /// After every behaviour's FixedUpdate, once per fixed step of `fixedDelta` scaled seconds.
    virtual void FixedStep(float fixedDelta) {}
    /// After Update and the routines and delayed calls of the frame.
    virtual void Update() {}
    /// After LateUpdate.
    virtual void LateUpdate() {}
    /// In the render phase, before the GUI pass.
    virtual void Render() {}
    /// The immediate-mode GUI pass, after Render and the render hook.
    virtual void DrawGui() {}
    /// After the GUI pass (overlays such as toasts).
    virtual void RenderOverlay() {}
    /// The loaded scene is about to be destroyed (a scene load).
    virtual void SceneUnloading() {}
};
