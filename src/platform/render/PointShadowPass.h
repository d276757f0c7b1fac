#pragma once

#include "platform/math/Matrix4x4.h"

#include <array>

class Light;
struct CameraView;
struct PassContext;

/// Shadows of the point lights marked to cast them: the nearest to the camera, within their range, up to
/// the quality level's count, each get six depth faces (a cube laid out 3 x 2 in one depth atlas) of the
/// casters inside their range. A light's faces are drawn again only when it or its casters moved.
class PointShadowPass {
public:
    static constexpr int kMaxLights = 2;
    static constexpr int kFaces = 6;

    struct Result {
        int count = 0;
        std::array<const Light*, kMaxLights> lights{};
        /// World to atlas clip space of each light's faces (+X, -X, +Y, -Y, +Z, -Z).
        std::array<Matrix4x4, kMaxLights * kFaces> faces{};
        float texel = 0.0f; ///< a face texel's width over its distance from the light

        /// The shadow slot of `light`, or -1 when it has none this frame.
        int SlotOf(const Light* light) const;
    };

    /// Chooses the lights and draws the faces that changed; leaves the scene target bound.
    static Result Draw(const PassContext& pass, const CameraView& view);

private:
    static void DrawLight(const PassContext& pass, const Light& light, int slot, Result& result);
};
