/*
 * Sorts a frame's draw items into opaque and transparent index lists for one view. Collect builds
 * six planes from the view's combined matrix, drops items by layer and then by bounding sphere,
 * and splits the rest by shader kind. The results are indices into pass.lists.items, so they hold
 * only until that list is refilled.
 */
#include "platform/render/CullPass.h"

#include "platform/math/Matrix4x4.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/FrameLists.h"
#include "platform/render/Material.h"
#include "platform/render/PassContext.h"
#include "platform/render/RenderStats.h"

#include <cmath>

namespace {

/// Six planes (a, b, c, d) with a*x + b*y + c*z + d >= 0 inside, from a view-projection matrix.
struct Frustum {
    float p[6][4];

    explicit Frustum(const Matrix4x4& m) {
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                // Row 3 gives clip w and row i gives x, y or z, so the pair means w + x >= 0 and w
                // - x >= 0, which is -w <= x <= w.
                float* plane = p[i * 2 + s];
                const float sign = s == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c)
                    plane[c] = m(3, c) + sign * m(i, c);
                // Dividing by the normal's length turns the plane value into a world-space
                // distance that can be compared with a radius.
                const float len = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
                if (len > 0.0f)
                    for (int c = 0; c < 4; ++c)
                        plane[c] /= len;
            }
    }
    // A sphere goes only when it lies wholly behind one plane: at radius 3, distance -2 stays and
    // -4 goes. One near a corner may pass though it is outside, which costs a draw but loses
    // nothing visible.
    bool Sphere(const Vector3& c, float r) const {
        for (const auto& plane : p)
            if (plane[0] * c.x + plane[1] * c.y + plane[2] * c.z + plane[3] < -r) return false;
        return true;
    }
};

} // namespace

void CullPass::Collect(const PassContext& pass, const CameraView& view, uint32_t layers, std::vector<int>& opaque,
                       std::vector<int>& transparent) {
    const Frustum frustum(view.viewProj);
    const std::vector<DrawItem>& items = pass.lists.items;
    opaque.clear();
    transparent.clear();
    for (int i = 0; i < int(items.size()); ++i) {
        const DrawItem& item = items[size_t(i)];
        // A layer mismatch is not counted as culled.
        if (!(item.layerBit & layers)) continue;
        if (!frustum.Sphere(item.center, item.radius)) {
            ++pass.stats.culled;
            continue;
        }
        (item.material->Kind() == ShaderKind::Transparent ? transparent : opaque).push_back(i);
    }
}
