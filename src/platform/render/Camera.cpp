/*
 * Holds a camera's lens and viewport settings and converts between world, viewport and screen
 * points. The pixel conversions go through PixelRect, which scales the normalised viewport by the
 * renderer's output size or, without one, the engine's screen size. Aspect is derived from that
 * rect at each call, so rays and projections follow a resize with no cached state to refresh.
 * Enabling adds the camera to its render world and disabling removes it.
 */
#include "platform/render/Camera.h"

#include "platform/math/Mathf.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

void Camera::SetFieldOfView(float degrees) {
    // At 180 degrees the half angle would be 90, where the tangent used by the conversions below
    // has no finite value.
    m_fieldOfView = Mathf::Clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    m_near = std::max(distance, 0.001f);
    // Far gives way to near: setting near to 2000 while far is 1000 moves far to 2000.01.
    if (m_far <= m_near) m_far = m_near + 0.01f;
}

void Camera::SetForegroundNearClipPlane(float distance) {
    m_foregroundNear = std::max(distance, 0.001f);
}

void Camera::SetFarClipPlane(float distance) {
    m_far = std::max(distance, m_near + 0.01f);
}

int Camera::ScreenWidth() const {
    Engine& engine = GetObject().GetScene().GetEngine();
    if (auto* r = engine.Subsystems().Find<Renderer>(); r && r->HasOutput()) return r->OutputWidth();
    return engine.ScreenWidth();
}

int Camera::ScreenHeight() const {
    Engine& engine = GetObject().GetScene().GetEngine();
    if (auto* r = engine.Subsystems().Find<Renderer>(); r && r->HasOutput()) return r->OutputHeight();
    return engine.ScreenHeight();
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(ScreenWidth());
    const float h = static_cast<float>(ScreenHeight());
    return {m_viewport.x * w, m_viewport.y * h, m_viewport.width * w, m_viewport.height * h};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    // An empty viewport reads as square, which avoids a division by zero here and in
    // WorldToViewportPoint.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    return Matrix4x4::View(t.Position(), t.Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(m_fieldOfView, Aspect(), m_near, m_far);
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    const float tanHalf = std::tan(m_fieldOfView * 0.5f * Mathf::kDeg2Rad);
    // Maps 0..1 to -1..1, times the half extent at z = 1; with a 90 degree field of view, viewport
    // y = 1 gives 1.
    const Vector3 local{(viewportPoint.x * 2.0f - 1.0f) * tanHalf * Aspect(),
                        (viewportPoint.y * 2.0f - 1.0f) * tanHalf, 1.0f};
    const Transform& t = GetTransform();
    // local has z = 1, so scaling by near puts the origin on the near plane.
    return Ray(t.Position() + t.Rotation() * (local * m_near), t.Rotation() * local);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    Rect r = PixelRect();
    // With no area to divide by, the ray goes through the viewport's centre.
    if (r.width <= 0.0f || r.height <= 0.0f) return ViewportPointToRay({0.5f, 0.5f, 0.0f});
    return ViewportPointToRay({(screenPoint.x - r.x) / r.width, (screenPoint.y - r.y) / r.height, 0.0f});
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 v = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const float tanHalf = std::tan(m_fieldOfView * 0.5f * Mathf::kDeg2Rad);
    // Points on the camera plane have no projection; keep them finite.
    const float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
    const float ndcX = v.x / (z * tanHalf * Aspect());
    const float ndcY = v.y / (z * tanHalf);
    // The unadjusted v.z is returned, so a negative value tells the caller that the point lies
    // behind the camera, where x and y come out mirrored.
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 vp = WorldToViewportPoint(world);
    const Rect r = PixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    const float tanHalf = std::tan(m_fieldOfView * 0.5f * Mathf::kDeg2Rad);
    // The view widens with distance, so the offsets are scaled by z; for points in front of the
    // camera this reverses WorldToViewportPoint.
    const Vector3 local{(viewportPoint.x * 2.0f - 1.0f) * tanHalf * Aspect() * viewportPoint.z,
                        (viewportPoint.y * 2.0f - 1.0f) * tanHalf * viewportPoint.z, viewportPoint.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

void Camera::OnEnable() { RenderWorld::Of(*this).Add(*this); }
void Camera::OnDisable() { RenderWorld::Of(*this).Remove(*this); }
