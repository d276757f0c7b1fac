/*
 * Draws one camera's surface items a run at a time, sending the GPU state mainly when it differs
 * from the last draw. Construction keeps the nearest point lights, selects a starting program and
 * binds the shadow maps. DrawNext then chooses the item's program, binds its material, extends the
 * run if it may, and returns how many entries it used up. Camera, light and fog uniforms go to a
 * program when Switch first selects it, while material, shadow and volume state is remembered
 * between draws. That memory describes the current program, so Switch clears it.
 */
#include "platform/render/SurfaceDrawer.h"

#include "platform/render/AmbientVolume.h"
#include "platform/render/CameraView.h"
#include "platform/render/FrameLighting.h"
#include "platform/render/FrameLists.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PassContext.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace {
// These limits size the arrays below, which are uploaded at full length, so the arrays declared in
// the shaders have to agree with them.
constexpr int kMaxPointLights = 8;
constexpr int kMaxAmbientVolumes = 4;
// Each sampler has a unit of its own, because GL rejects a draw in which samplers of different
// types share one.
constexpr int kUnitMain = 0;
constexpr int kUnitShadow = 1;
constexpr int kUnitNormal = 2;
constexpr int kUnitPointShadow = 3;
} // namespace

SurfaceDrawer::SurfaceDrawer(const PassContext& pass, const CameraView& view, const ShadowPass::Result& shadow,
                             const PointShadowPass::Result& pointShadow)
    : m_pass(pass), m_view(view), m_shadow(shadow), m_pointShadow(pointShadow), m_points(pass.lists.pointLights) {
    // Nearest first, so the cut below drops the farthest lights. Both steps must come before
    // Switch, which uploads m_points through SetCamera into arrays of fixed size.
    std::sort(m_points.begin(), m_points.end(), [&](Light* a, Light* b) {
        return (a->GetTransform().Position() - view.position).SqrMagnitude() <
               (b->GetTransform().Position() - view.position).SqrMagnitude();
    });
    if (m_points.size() > size_t(kMaxPointLights)) m_points.resize(size_t(kMaxPointLights));
    Switch(pass.quality.surfaceDetail ? pass.gpu.surface : pass.gpu.surfaceLowVertexLit);
    // A shadow sampler must always see a depth texture with compare mode; ours is bound even when unused.
    glActiveTexture(GL_TEXTURE0 + kUnitShadow);
    glBindTexture(GL_TEXTURE_2D, pass.gpu.shadowMap.depth);
    glActiveTexture(GL_TEXTURE0 + kUnitPointShadow);
    glBindTexture(GL_TEXTURE_2D, pass.gpu.pointShadowMap.depth);
    SetDepthState();
}

// Puts back the program and depth state after other drawing. The remembered material and texture
// are kept, so the code in between must leave this program's uniforms and the texture units as
// they were.
void SurfaceDrawer::Resume() {
    m_program->Use();
    SetDepthState();
}

GlProgram& SurfaceDrawer::ProgramFor(const DrawItem& item) const {
    if (m_pass.quality.surfaceDetail) return m_pass.gpu.surface;
    // At low quality the per-pixel program is used when a kept light reaches the item and the
    // material does not ask for per-vertex lights.
    const bool perPixel = !item.material->LowLightsPerVertex() && ReachedByPointLight(item);
    return perPixel ? m_pass.gpu.surfaceLow : m_pass.gpu.surfaceLowVertexLit;
}

bool SurfaceDrawer::ReachedByPointLight(const DrawItem& item) const {
    for (const Light* light : m_points) {
        // Two spheres touch when their centres are no farther apart than the sum of their radii.
        // With range 5 and radius 2 the reach is 7, so a light 6 away counts (36 <= 49) and one 8
        // away does not (64 > 49).
        const float reach = light->Range() + item.radius;
        if ((light->GetTransform().Position() - item.center).SqrMagnitude() <= reach * reach) return true;
    }
    return false;
}

void SurfaceDrawer::Switch(GlProgram& program) {
    if (&program == m_program) return;
    m_program = &program;
    // Uniforms belong to a program, so what was remembered for the previous one says nothing about
    // this one. Null and -1 make the next draw send everything again.
    m_material = nullptr;
    m_texture = nullptr;
    m_shadows = -1;
    m_volumesSet = -1;
    m_program->Use();
    // m_setUp lists the programs that already hold the camera uniforms. A program found there is
    // done; otherwise it takes the first empty slot and is set up once, after Use, since uniform
    // calls write to the program in use.
    for (GlProgram*& setUp : m_setUp) {
        if (setUp == m_program) return;
        if (setUp) continue;
        setUp = m_program;
        SetCamera();
        return;
    }
}

void SurfaceDrawer::SetCamera() {
    m_program->Set("uViewProj", m_view.viewProj);
    m_program->Set("uCameraPos", m_view.position);
    m_program->Set("uMainTex", kUnitMain);
    m_program->Set("uShadowMap", kUnitShadow);
    m_program->Set("uNormalMap", kUnitNormal);
    m_program->Set("uPointShadowMap", kUnitPointShadow);
    SetLights();
    m_pass.lighting.SetFog(*m_program);
}

void SurfaceDrawer::SetDepthState() {
    // LEQUAL lets a surface pass at exactly the depth already stored, which LESS would reject.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void SurfaceDrawer::SetLights() {
    const FrameLighting& light = m_pass.lighting;
    m_program->Set("uLightViewProj", m_shadow.lightViewProj);
    m_program->Set("uNormalOffset", m_shadow.normalOffset);
    m_program->Set("uAmbientSky", light.ambientSky);
    m_program->Set("uAmbientEquator", light.ambientEquator);
    m_program->Set("uAmbientGround", light.ambientGround);
    m_program->Set("uToSun", light.toSun);
    m_program->Set("uSunColor", light.sunColor);
    // Without a sun the strength is 0, which also avoids reading through a null pointer.
    m_program->Set("uShadowStrength", light.sun ? light.sun->ShadowStrength() : 0.0f);
    m_program->Set("uShadowDistance", m_shadow.distance);
    SetPointLights();
    SetAmbientVolumes();
}

void SurfaceDrawer::SetAmbientVolumes() {
    // A local copy, so sorting by distance leaves the frame's shared list in its order.
    std::vector<AmbientVolume*> volumes = m_pass.lists.ambientVolumes;
    // The volume's offset is added to its position without rotation or scale, so the boxes stay
    // aligned to the world axes.
    auto centre = [](const AmbientVolume* v) { return v->GetTransform().Position() + v->center; };
    std::sort(volumes.begin(), volumes.end(), [&](AmbientVolume* a, AmbientVolume* b) {
        return (centre(a) - m_view.position).SqrMagnitude() < (centre(b) - m_view.position).SqrMagnitude();
    });
    const int count = std::min<int>(int(volumes.size()), kMaxAmbientVolumes);
    float low[kMaxAmbientVolumes * 3] = {}, high[kMaxAmbientVolumes * 3] = {}, scales[kMaxAmbientVolumes * 3] = {};
    for (int i = 0; i < count; ++i) {
        const AmbientVolume& v = *volumes[size_t(i)];
        const Vector3 c = centre(&v);
        // A centre at x = 10 with a half size of 3 gives a box from 7 to 13.
        const Vector3 lo = c - v.halfSize, hi = c + v.halfSize;
        low[i * 3 + 0] = lo.x, low[i * 3 + 1] = lo.y, low[i * 3 + 2] = lo.z;
        high[i * 3 + 0] = hi.x, high[i * 3 + 1] = hi.y, high[i * 3 + 2] = hi.z;
        // The edge is kept at 0.001 or more, so a volume with edge 0 still uploads a positive
        // width.
        scales[i * 3 + 0] = v.ambientScale, scales[i * 3 + 1] = v.sunScale, scales[i * 3 + 2] = std::max(v.edge, 1e-3f);
    }
    // The count and boxes are also kept on the CPU, where InAmbientVolume tests items against
    // them.
    m_volumeCount = count;
    for (int i = 0; i < count; ++i)
        m_volumeBoxes[size_t(i)] = {Vector3(low[i * 3], low[i * 3 + 1], low[i * 3 + 2]),
                                    Vector3(high[i * 3], high[i * 3 + 1], high[i * 3 + 2])};
    // Starts at 0; DrawNext raises it for items inside a volume.
    m_program->Set("uVolumeCount", 0);
    glUniform3fv(m_program->U("uVolumeMin"), kMaxAmbientVolumes, low);
    glUniform3fv(m_program->U("uVolumeMax"), kMaxAmbientVolumes, high);
    glUniform3fv(m_program->U("uVolumeScale"), kMaxAmbientVolumes, scales);
}

void SurfaceDrawer::SetPointLights() {
    const std::vector<Light*>& points = m_points;
    const int count = int(points.size());
    float posRange[kMaxPointLights * 4] = {};
    float color[kMaxPointLights * 3] = {};
    int slots[kMaxPointLights] = {};
    for (int i = 0; i < count; ++i) {
        const Vector3 p = points[size_t(i)]->GetTransform().Position();
        const Color c = points[size_t(i)]->GetColor() * points[size_t(i)]->Intensity();
        // Four floats per light, with the range in w: light 2 fills posRange[8] to [11] and
        // color[6] to [8]. Entries past count stay zero.
        posRange[i * 4 + 0] = p.x, posRange[i * 4 + 1] = p.y, posRange[i * 4 + 2] = p.z;
        posRange[i * 4 + 3] = points[size_t(i)]->Range();
        color[i * 3 + 0] = c.r, color[i * 3 + 1] = c.g, color[i * 3 + 2] = c.b;
        slots[i] = m_pointShadow.SlotOf(points[size_t(i)]);
    }
    m_program->Set("uPointCount", count);
    glUniform4fv(m_program->U("uPointPosRange"), kMaxPointLights, posRange);
    glUniform3fv(m_program->U("uPointColor"), kMaxPointLights, color);
    glUniform1iv(m_program->U("uPointShadowSlot"), kMaxPointLights, slots);
    glUniformMatrix4fv(m_program->U("uPointShadowFaces"), GLsizei(m_pointShadow.faces.size()), GL_FALSE,
                       m_pointShadow.faces[0].m);
    m_program->Set("uPointShadowTexel", m_pointShadow.texel);
}

void SurfaceDrawer::BindMaterial(Material* material, Texture* texture) {
    // Compares pointers, so a material edited between two draws that share it is not sent again.
    if (material == m_material && texture == m_texture) return;
    m_material = material;
    m_texture = texture;
    m_program->Set4("uColor", material->MainColor());
    m_program->Set("uEmission", material->EmissionColor());
    m_program->Set("uLit", material->Kind() == ShaderKind::Unlit ? 0 : 1);
    m_program->Set("uTexScale", material->TextureScale());
    m_program->Set("uBoxMapped", material->BoxMapped() ? 1 : 0);
    m_program->Set("uGloss", material->Gloss());
    BindNormalMap(material->NormalMap().get());
    if (texture) {
        texture->Bind(kUnitMain);
    } else {
        glActiveTexture(GL_TEXTURE0 + kUnitMain);
        // The white texture replaces whatever the previous material left on this unit.
        glBindTexture(GL_TEXTURE_2D, m_pass.gpu.white);
    }
}

void SurfaceDrawer::BindNormalMap(Texture* normalMap) {
    const bool used = normalMap && m_pass.quality.surfaceDetail;
    m_program->Set("uNormalMapped", used ? 1 : 0);
    if (used) {
        normalMap->Bind(kUnitNormal);
    } else {
        glActiveTexture(GL_TEXTURE0 + kUnitNormal);
        glBindTexture(GL_TEXTURE_2D, m_pass.gpu.white);
    }
}

// Tests the item's centre alone, bounds included; a large item that overlaps a box with its centre
// outside counts as outdoors.
bool SurfaceDrawer::InAmbientVolume(const DrawItem& item) const {
    const Vector3& c = item.center;
    for (int i = 0; i < m_volumeCount; ++i) {
        const auto& [lo, hi] = m_volumeBoxes[size_t(i)];
        if (c.x >= lo.x && c.x <= hi.x && c.y >= lo.y && c.y <= hi.y && c.z >= lo.z && c.z <= hi.z) return true;
    }
    return false;
}

size_t SurfaceDrawer::DrawNext(const std::vector<int>& order, size_t at, bool batch) {
    const std::vector<DrawItem>& items = m_pass.lists.items;
    const DrawItem& item = items[size_t(order[at])];
    Switch(ProgramFor(item));
    BindMaterial(item.material, item.texture);
    // A mesh that cannot be bound is skipped by reporting one entry used, so the caller still
    // moves on.
    if (!item.mesh->Bind()) return 1;
    // Shadows only on receivers.
    const int shadows =
        m_pass.lighting.shadows && item.receiveShadows && item.material->Kind() != ShaderKind::MobileDiffuse ? 1 : 0;
    if (shadows != m_shadows) {
        m_shadows = shadows;
        m_program->Set("uShadows", shadows);
    }
    // Only what stands inside a building pays for the test of the volumes, per pixel.
    const bool indoors = InAmbientVolume(item);
    if (const int volumes = indoors ? m_volumeCount : 0; volumes != m_volumesSet) {
        m_volumesSet = volumes;
        m_program->Set("uVolumeCount", volumes);
    }
    size_t run = 1;
    // The run grows over neighbours in `order` and stops at the first mismatch, so the caller's
    // sorting decides how well items batch. If entries 4 to 6 match and 7 does not, run is 3 and
    // the next call starts at 7.
    if (batch && item.material->EnableInstancing())
        while (at + run < order.size() && items[size_t(order[at + run])].mesh == item.mesh &&
               items[size_t(order[at + run])].material == item.material &&
               items[size_t(order[at + run])].texture == item.texture &&
               InAmbientVolume(items[size_t(order[at + run])]) == indoors &&
               &ProgramFor(items[size_t(order[at + run])]) == m_program)
            ++run;
    const int indexCount = m_pass.gpu.DrawRun(items, order, at, run);
    ++m_pass.stats.drawCalls;
    // Multiplied before dividing: 3 instances of 36 indices add 108 / 3 = 36 triangles.
    m_pass.stats.triangles += int(run) * indexCount / 3;
    return run;
}
