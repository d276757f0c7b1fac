/*
 * Turns a Camera into a per-frame snapshot that passes can read without asking the camera again.
 * The constructor copies the transform's basis, multiplies projection by view and scales the pixel
 * rectangle to the scene target. Foreground starts from that copy and swaps the projection alone,
 * so position, basis and viewport stay the same.
 */
#include "platform/render/CameraView.h"

#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

CameraView::CameraView(const Camera& cam, float renderScale) : camera(cam) {
    const Transform& t = cam.GetTransform();
    position = t.Position();
    forward = t.Forward();
    right = t.Right();
    up = t.Up();
    view = cam.WorldToCameraMatrix();
    proj = cam.ProjectionMatrix();
    viewProj = proj * view;
    tanHalf = std::tan(cam.FieldOfView() * 0.5f * Mathf::kDeg2Rad);
    aspect = cam.Aspect();
    const Rect rect = cam.PixelRect();
    x = int(std::lround(rect.x * renderScale));
    y = int(std::lround(rect.y * renderScale));
    // Rounding can give 0 for a tiny viewport: a width of 1 at scale 0.25 rounds to 0 and becomes
    // 1.
    width = std::max(1, int(std::lround(rect.width * renderScale)));
    height = std::max(1, int(std::lround(rect.height * renderScale)));
}

CameraView CameraView::Foreground() const {
    CameraView foreground = *this;
    const float nearPlane = camera.ForegroundNearClipPlane();
    // Keeps the depth range from collapsing: near 0.3 with far 0.2 gives a far plane of 0.31.
    const float farPlane = std::max(camera.FarClipPlane(), nearPlane + 0.01f);
    foreground.proj = Matrix4x4::Perspective(camera.FieldOfView(), aspect, nearPlane, farPlane);
    // viewProj is a stored product, so it has to be redone whenever proj changes.
    foreground.viewProj = foreground.proj * view;
    return foreground;
}
