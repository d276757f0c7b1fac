#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <vector>

struct CameraView;
struct PassContext;

/// The sun's shadow map for one camera: fitted around the part of the view within the shadow distance,
/// then the casters' depth drawn into it (one instanced call per run of a mesh whose materials allow it).
class ShadowPass {
public:
    /// Where the surfaces read the map.
    struct Result {
        Matrix4x4 lightViewProj;
        float normalOffset = 0.0f; ///< scene units receivers are pushed along their normal
        float distance = 0.0f;     ///< shadows fade out at this distance from the camera
    };

    /// Draws the map when the frame has shadows; leaves the scene target bound. `distance` is set either way.
    static Result Draw(const PassContext& pass, const CameraView& view);

    /// Draws the depth of items[casters[i]] with the shadow program in use, sorting `casters` by mesh to
    /// batch them. Returns how many it drew.
    static int DrawDepth(const PassContext& pass, std::vector<int>& casters);

private:
    static void DrawCasters(const PassContext& pass, const CameraView& view, const Matrix4x4& lightView,
                            const Vector3& lightCenter, float radius);
};
