#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

class Camera;

/// One camera as a frame sees it: matrices, basis and its viewport in scene-target pixels.
struct CameraView {
    /// `renderScale` is the scene target's size over the output's.
    CameraView(const Camera& camera, float renderScale);

    /// The same view with the camera's foreground near plane: same pixels, depth of its own.
    CameraView Foreground() const;

    const Camera& camera;
    Matrix4x4 view;
    Matrix4x4 proj;
    Matrix4x4 viewProj;
    Vector3 position;
    Vector3 forward, right, up;
    float tanHalf; ///< tangent of half the vertical field of view
    float aspect;
    int x, y, width, height; ///< viewport on the scene target
};
