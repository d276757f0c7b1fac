#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SwitchableComponent.h"

/// What a camera fills its viewport with before drawing.
enum class CameraClearFlags {
    Skybox,     ///< the render settings' procedural sky (solid background colour when it has none)
    SolidColor, ///< the camera's background colour
    Depth,      ///< depth only: draws over the cameras before it
    Nothing,
};

/// A view into the scene, drawn by the renderer in depth order (lower first). Looks down its
/// transform's +Z. Screen points are pixels from the bottom-left of the output; viewport points
/// are 0..1 across the camera's viewport rect, also from the bottom-left. In the render world while enabled.
class Camera : public SwitchableComponent {
public:
    /// Full vertical field of view in degrees, clamped to [1, 179].
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    /// Clip planes in scene units; near is kept above 0.001 and far above near.
    float NearClipPlane() const { return m_near; }
    float FarClipPlane() const { return m_far; }
    void SetNearClipPlane(float distance);
    void SetFarClipPlane(float distance);
    /// Layers drawn: bit n set draws objects on layer n (all by default).
    uint32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }
    /// Layers drawn last, over a cleared depth and with their own near plane, so nothing in the world
    /// hides or cuts them (models held in front of the eye). Only those the culling mask draws; none by default.
    uint32_t ForegroundLayers() const { return m_foregroundLayers; }
    void SetForegroundLayers(uint32_t mask) { m_foregroundLayers = mask; }
    /// Near clip plane of the foreground layers, kept above 0.001.
    float ForegroundNearClipPlane() const { return m_foregroundNear; }
    void SetForegroundNearClipPlane(float distance);
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    Color BackgroundColor() const { return m_background; }
    void SetBackgroundColor(const Color& color) { m_background = color; }
    /// Normalised viewport rect on the output (0..1, from the bottom-left).
    Rect ViewportRect() const { return m_viewport; }
    void SetViewportRect(const Rect& rect) { m_viewport = rect; }

    /// Output size in pixels this camera maps to: its engine's renderer output, else the engine's screen size.
    int ScreenWidth() const;
    int ScreenHeight() const;
    /// The viewport rect in output pixels.
    Rect PixelRect() const;
    /// Width over height of the pixel rect.
    float Aspect() const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    /// Ray from the near plane through a viewport point (x, y in 0..1; z ignored).
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    /// Ray through a screen point in pixels (z ignored).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    /// Viewport point (0..1) of a world point; z is its distance along the camera forward.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// Screen point in pixels of a world point; z is its distance along the camera forward.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// World point at viewport (x, y) and z units in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    uint32_t m_cullingMask = 0xffffffffu;
    uint32_t m_foregroundLayers = 0;
    float m_foregroundNear = 0.01f;
    float m_depth = 0.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_background{0.19f, 0.30f, 0.47f, 1.0f};
    Rect m_viewport{0.0f, 0.0f, 1.0f, 1.0f};
};
