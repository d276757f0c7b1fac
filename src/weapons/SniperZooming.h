#pragma once

#include "platform/scene/Ref.h"

class Camera;

/// The camera values of the rifle's scope: field of view (degrees) and far clipping distance, unzoomed
/// and zoomed. Authored.
struct SniperZooming {
    Ref<Camera> camera;
    float startFov = 60.0f;
    float endFOV = 15.0f;
    float startFarClip = 1000.0f;
    float endFarClip = 1000.0f;

    /// The zoomed values on `camera`; nothing without one.
    void ZoomIn() const;
    /// The unzoomed values on `camera`.
    void ZoomOut() const;
};
