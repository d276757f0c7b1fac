/*
 * Fits an orthographic light box around the near part of a camera's view, snaps it to the texel
 * grid and renders the casters' depth through it. Draw does the fitting and sets the GL state and
 * program, DrawCasters picks the items that can throw a shadow into the box, and DrawDepth sorts
 * and batches them. DrawDepth sets no program or target itself, so its caller must have both
 * ready.
 */
#include "platform/render/ShadowPass.h"

#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/FrameLighting.h"
#include "platform/render/FrameLists.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PassContext.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderStats.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace {
// Casters this far behind the fitted box toward the sun still shade it.
constexpr float kCasterReach = 80.0f;
} // namespace

ShadowPass::Result ShadowPass::Draw(const PassContext& pass, const CameraView& view) {
    Result result;
    result.distance = std::min(pass.quality.shadowDistance, view.camera.FarClipPlane());
    if (!pass.lighting.shadows) return result;
    const float distance = result.distance;
    const Vector3 center = view.position + view.forward * (distance * 0.5f);
    const Vector3 farCorner = view.position + view.forward * distance +
                              view.right * (distance * view.tanHalf * view.aspect) + view.up * (distance * view.tanHalf);
    // The centre is half way along the view, so a sphere out to the far corner holds the whole
    // range. With distance 50, tanHalf 0.5 and aspect 2 the offsets are 25, 50 and 25, their
    // length is 61.2 and the radius 62. Rounding up absorbs small float noise that would change
    // the texel size as the camera turns.
    const float radius = std::ceil((farCorner - center).Magnitude());
    const Vector3 toSun = pass.lighting.toSun;
    // LookRotation needs an up vector that is not parallel to the direction, so a nearly vertical
    // sun takes Forward.
    const Quaternion lightRotation =
        Quaternion::LookRotation(-toSun, std::fabs(toSun.y) > 0.99f ? Vector3::Forward : Vector3::Up);
    // The view has no translation: light space stays fixed to the world while the camera moves,
    // and the snapping below relies on that.
    const Matrix4x4 lightView = Matrix4x4::View(Vector3::Zero, lightRotation);
    Vector3 lc = lightView.MultiplyPoint3x4(center);
    // Snap to whole texels so the shadow edges do not crawl as the camera moves.
    const float texel = 2.0f * radius / float(pass.quality.shadowMapSize);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    // Light space looks along +z, away from the sun, so the extra reach is added on the near side
    // alone.
    const Matrix4x4 lightProj = Matrix4x4::Orthographic(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                                        lc.z - radius - kCasterReach, lc.z + radius);
    result.lightViewProj = lightProj * lightView;
    result.normalOffset = texel * 1.5f;

    GpuResources& gpu = pass.gpu;
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.shadowMap.fbo);
    glViewport(0, 0, gpu.shadowMap.width, gpu.shadowMap.height);
    // The depth clear obeys the depth mask, so writes must be on before it.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    gpu.shadow.Use();
    gpu.shadow.Set("uLightViewProj", result.lightViewProj);
    DrawCasters(pass, view, lightView, lc, radius);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.scene.fbo);
    return result;
}

void ShadowPass::DrawCasters(const PassContext& pass, const CameraView& view, const Matrix4x4& lightView,
                             const Vector3& lc, float radius) {
    const std::vector<DrawItem>& items = pass.lists.items;
    std::vector<int>& casters = pass.gpu.casters;
    casters.clear();
    for (int i = 0; i < int(items.size()); ++i) {
        const DrawItem& item = items[size_t(i)];
        if (!item.castShadows || item.material->Kind() == ShaderKind::Transparent) continue;
        if (!(item.layerBit & view.camera.CullingMask())) continue;
        const Vector3 p = lightView.MultiplyPoint3x4(item.center);
        // The bounding sphere is tested against the sides and the far end. Nothing is rejected on
        // the sun's side, where a caster can still shade the box.
        if (std::fabs(p.x - lc.x) > radius + item.radius || std::fabs(p.y - lc.y) > radius + item.radius ||
            p.z > lc.z + radius + item.radius)
            continue;
        casters.push_back(i);
    }
    pass.stats.shadowCasters += DrawDepth(pass, casters);
}

int ShadowPass::DrawDepth(const PassContext& pass, std::vector<int>& casters) {
    const std::vector<DrawItem>& items = pass.lists.items;
    // Depth only: casters of one mesh batch into instanced calls when their materials allow it.
    std::sort(casters.begin(), casters.end(), [&](int a, int b) {
        const DrawItem &ia = items[size_t(a)], &ib = items[size_t(b)];
        if (ia.mesh != ib.mesh) return ia.mesh < ib.mesh;
        // False sorts before true, so the items that allow instancing stand together at the end of
        // their mesh's group.
        return ia.material->EnableInstancing() < ib.material->EnableInstancing();
    });
    for (size_t ci = 0; ci < casters.size();) {
        const DrawItem& item = items[size_t(casters[ci])];
        size_t run = 1;
        // Materials may differ within a run, as only depth is drawn. One mesh with one plain and
        // three instanced items takes two calls.
        if (item.material->EnableInstancing())
            while (ci + run < casters.size() && items[size_t(casters[ci + run])].mesh == item.mesh &&
                   items[size_t(casters[ci + run])].material->EnableInstancing())
                ++run;
        if (item.mesh->Bind()) {
            pass.gpu.DrawRun(items, casters, ci, run);
            ++pass.stats.drawCalls;
        }
        ci += run;
    }
    return int(casters.size());
}
