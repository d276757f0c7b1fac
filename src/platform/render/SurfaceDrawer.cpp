#include "platform/render/SurfaceDrawer.h"

#include "platform/render/CameraView.h"
#include "platform/render/FrameLighting.h"
#include "platform/render/FrameLists.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PassContext.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace {
constexpr int kMaxPointLights = 8;
constexpr int kUnitMain = 0;
constexpr int kUnitShadow = 1;
} // namespace

SurfaceDrawer::SurfaceDrawer(const PassContext& pass, const CameraView& view, const ShadowPass::Result& shadow)
    : m_pass(pass), m_program(pass.gpu.surface) {
    m_program.Use();
    m_program.Set("uViewProj", view.viewProj);
    m_program.Set("uCameraPos", view.position);
    m_program.Set("uMainTex", kUnitMain);
    m_program.Set("uShadowMap", kUnitShadow);
    SetLights(view, shadow);
    pass.lighting.SetFog(m_program);
    // A shadow sampler must always see a depth texture with compare mode; ours is bound even when unused.
    glActiveTexture(GL_TEXTURE0 + kUnitShadow);
    glBindTexture(GL_TEXTURE_2D, pass.gpu.shadowMap.depth);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void SurfaceDrawer::SetLights(const CameraView& view, const ShadowPass::Result& shadow) {
    const FrameLighting& light = m_pass.lighting;
    m_program.Set("uLightViewProj", shadow.lightViewProj);
    m_program.Set("uNormalOffset", shadow.normalOffset);
    m_program.Set("uAmbientSky", light.ambientSky);
    m_program.Set("uAmbientEquator", light.ambientEquator);
    m_program.Set("uAmbientGround", light.ambientGround);
    m_program.Set("uToSun", light.toSun);
    m_program.Set("uSunColor", light.sunColor);
    m_program.Set("uShadowStrength", light.sun ? light.sun->ShadowStrength() : 0.0f);
    m_program.Set("uShadowDistance", shadow.distance);
    SetPointLights(view);
}

void SurfaceDrawer::SetPointLights(const CameraView& view) {
    std::vector<Light*> points = m_pass.lists.pointLights;
    std::sort(points.begin(), points.end(), [&](Light* a, Light* b) {
        return (a->GetTransform().Position() - view.position).SqrMagnitude() <
               (b->GetTransform().Position() - view.position).SqrMagnitude();
    });
    const int count = std::min<int>(int(points.size()), kMaxPointLights);
    float posRange[kMaxPointLights * 4] = {};
    float color[kMaxPointLights * 3] = {};
    for (int i = 0; i < count; ++i) {
        const Vector3 p = points[size_t(i)]->GetTransform().Position();
        const Color c = points[size_t(i)]->GetColor() * points[size_t(i)]->Intensity();
        posRange[i * 4 + 0] = p.x, posRange[i * 4 + 1] = p.y, posRange[i * 4 + 2] = p.z;
        posRange[i * 4 + 3] = points[size_t(i)]->Range();
        color[i * 3 + 0] = c.r, color[i * 3 + 1] = c.g, color[i * 3 + 2] = c.b;
    }
    m_program.Set("uPointCount", count);
    glUniform4fv(m_program.U("uPointPosRange"), kMaxPointLights, posRange);
    glUniform3fv(m_program.U("uPointColor"), kMaxPointLights, color);
}

void SurfaceDrawer::BindMaterial(Material* material, Texture* texture) {
    if (material == m_material && texture == m_texture) return;
    m_material = material;
    m_texture = texture;
    m_program.Set4("uColor", material->MainColor());
    m_program.Set("uEmission", material->EmissionColor());
    m_program.Set("uLit", material->Kind() == ShaderKind::Unlit ? 0 : 1);
    m_program.Set("uTexScale", material->TextureScale());
    if (texture) {
        texture->Bind(kUnitMain);
    } else {
        glActiveTexture(GL_TEXTURE0 + kUnitMain);
        glBindTexture(GL_TEXTURE_2D, m_pass.gpu.white);
    }
}

size_t SurfaceDrawer::DrawNext(const std::vector<int>& order, size_t at, bool batch) {
    const std::vector<DrawItem>& items = m_pass.lists.items;
    const DrawItem& item = items[size_t(order[at])];
    BindMaterial(item.material, item.texture);
    if (!item.mesh->Bind()) return 1;
    // Shadows only on receivers.
    const int shadows =
        m_pass.lighting.shadows && item.receiveShadows && item.material->Kind() != ShaderKind::MobileDiffuse ? 1 : 0;
    if (shadows != m_shadows) {
        m_shadows = shadows;
        m_program.Set("uShadows", shadows);
    }
    size_t run = 1;
    if (batch && item.material->EnableInstancing())
        while (at + run < order.size() && items[size_t(order[at + run])].mesh == item.mesh &&
               items[size_t(order[at + run])].material == item.material &&
               items[size_t(order[at + run])].texture == item.texture)
            ++run;
    const int indexCount = m_pass.gpu.DrawRun(items, order, at, run);
    ++m_pass.stats.drawCalls;
    m_pass.stats.triangles += int(run) * indexCount / 3;
    return run;
}
