/*
 * Renders depth around the nearest shadow-casting point lights into one shared atlas, six tiles
 * per light. Draw picks the lights, gives each a slot by distance and sets the GL state that
 * DrawLight relies on. DrawLight hashes everything that shapes a light's tiles and redraws them
 * only when the hash differs from the slot's stored key, so unmoved scenes keep their depth
 * between frames. The returned Result carries the lights, matrices and texel size, and SlotOf
 * finds a light's place in it.
 */
#include "platform/render/PointShadowPass.h"

#include "platform/render/CameraView.h"
#include "platform/render/FrameLists.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PassContext.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShadowPass.h"
#include "platform/scene/Transform.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr float kNear = 0.05f;
constexpr float kLampSize = 0.3f;
// InFace depends on this order: face / 2 is the axis, and even faces look along its positive side.
const Vector3 kAxes[PointShadowPass::kFaces] = {Vector3::Right, Vector3::Left,    Vector3::Up,
                                                Vector3::Down,  Vector3::Forward, Vector3::Back};

bool CastsPointShadow(const Light& light) {
    return light.Type() == LightType::Point && light.Shadows() == LightShadows::Hard;
}

/// The sphere reaches into the face's quarter of space around the light (its 90-degree pyramid).
bool InFace(const Vector3& c, float radius, int face) {
    const float v[3] = {c.x, c.y, c.z};
    const int a = face / 2, b = (a + 1) % 3, d = (a + 2) % 3;
    // The pyramid's sides slope at 45 degrees, so a sphere reaches across by its radius times the
    // root of 2, rounded up here. With the centre at (1, 2, 0) and face 0, radius 1 gives 2.41
    // against 2 and is in; radius 0.5 gives 1.71 and is out.
    const float along = (face % 2 == 0 ? v[a] : -v[a]) + radius * 1.4143f;
    return along >= std::fabs(v[b]) && along >= std::fabs(v[d]);
}

/// Maps a face's clip space onto its tile of the atlas (3 tiles across, 2 rows per light from the bottom).
Matrix4x4 TileOf(int slot, int face, int size, int atlas) {
    // With 512-pixel tiles in a 2048 atlas the scale is 0.25. Face 4 of slot 0 gets an x offset of
    // 3 * 0.25 - 1 = -0.25, so it covers -0.5 to 0, which is pixels 512 to 1024, the same tile
    // DrawLight clears.
    const float scale = float(size) / float(atlas);
    Matrix4x4 t = Matrix4x4::Identity;
    t(0, 0) = t(1, 1) = scale;
    t(0, 3) = (2.0f * float(face % 3) + 1.0f) * scale - 1.0f;
    t(1, 3) = (2.0f * float(slot * 2 + face / 3) + 1.0f) * scale - 1.0f;
    return t;
}

/// Side of the square atlas: a power of two, as the software driver's shaders are built for the 1x1 stand-in.
int AtlasSide(int size) {
    // Three 512-pixel tiles need 1536 across, so the side is at least 2048.
    int side = 1;
    while (side < size * 2 * PointShadowPass::kMaxLights || side < size * 3) side *= 2;
    return side;
}

/// The item comes within a lamp's own size of the light (its glass, frame and base, the hand holding it):
/// those would shade everything around.
bool HoldsTheLight(const DrawItem& item, const Vector3& light) {
    if (std::fabs(item.model.Determinant()) < 1e-12f) return false; // flattened: nothing to hold a light
    // Clamping in the mesh's own space finds a near point of its box even when the item is
    // rotated; a light inside the box is its own nearest point. The distance is then measured back
    // in world units.
    const Vector3 local = item.model.Inverse().MultiplyPoint3x4(light);
    const Vector3 lo = item.mesh->BoundsMin(), hi = item.mesh->BoundsMax();
    const Vector3 nearest(std::clamp(local.x, lo.x, hi.x), std::clamp(local.y, lo.y, hi.y),
                          std::clamp(local.z, lo.z, hi.z));
    return (item.model.MultiplyPoint3x4(nearest) - light).SqrMagnitude() < kLampSize * kLampSize;
}

uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // Bytes are folded in one after another, so the result depends on their order as well as their
    // values.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}
} // namespace

int PointShadowPass::Result::SlotOf(const Light* light) const {
    for (int i = 0; i < count; ++i)
        if (lights[size_t(i)] == light) return i;
    return -1;
}

PointShadowPass::Result PointShadowPass::Draw(const PassContext& pass, const CameraView& view) {
    Result result;
    const int size = pass.quality.pointShadowSize;
    const int wanted = std::min(pass.quality.pointShadowLights, kMaxLights);
    if (size <= 0 || wanted <= 0) return result;
    std::vector<const Light*> near;
    for (const Light* light : pass.lists.pointLights) {
        const float reach = light->Range();
        // Only lights whose range contains the camera compete for a slot.
        if (CastsPointShadow(*light) && (light->GetTransform().Position() - view.position).SqrMagnitude() < reach * reach)
            near.push_back(light);
    }
    if (near.empty()) return result;
    // Slots follow distance, so two lights that trade places also trade slots, and both are
    // redrawn because their keys no longer match.
    std::sort(near.begin(), near.end(), [&](const Light* a, const Light* b) {
        return (a->GetTransform().Position() - view.position).SqrMagnitude() <
               (b->GetTransform().Position() - view.position).SqrMagnitude();
    });
    result.count = std::min(int(near.size()), wanted);
    // The face's field of view is a little over 90 degrees so filtering never reads the next tile.
    const float tanHalf = float(size) / float(size - 2);
    // Width of one texel at distance 1 from the light. At size 512 tanHalf is 512 / 510, so the
    // exact 90 degrees fill 510 texels and one is left over on each side.
    result.texel = 2.0f * tanHalf / float(size);
    GpuResources& gpu = pass.gpu;
    // Zeroed keys stand for slots that have not been drawn yet.
    if (gpu.pointShadowKeys.size() != size_t(kMaxLights)) gpu.pointShadowKeys.assign(size_t(kMaxLights), 0);
    gpu.pointShadowMap.Ensure(AtlasSide(size), AtlasSide(size), false, true, true);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.pointShadowMap.fbo);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so lit surfaces do not shadow
    // themselves.
    glPolygonOffset(2.0f, 4.0f);
    glEnable(GL_SCISSOR_TEST);
    gpu.shadow.Use();
    for (int slot = 0; slot < result.count; ++slot) {
        result.lights[size_t(slot)] = near[size_t(slot)];
        DrawLight(pass, *near[size_t(slot)], slot, result);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.scene.fbo);
    return result;
}

void PointShadowPass::DrawLight(const PassContext& pass, const Light& light, int slot, Result& result) {
    const Vector3 origin = light.GetTransform().Position();
    const float range = light.Range();
    const std::vector<DrawItem>& items = pass.lists.items;
    std::vector<int>& casters = pass.gpu.casters;
    // The list is scratch shared through GpuResources, so it still holds the previous light's
    // casters.
    casters.clear();
    uint64_t key = Mix(1469598103934665603ull, &origin, sizeof origin);
    key = Mix(key, &range, sizeof range);
    // A quality change redraws the faces at their new size.
    const int size = pass.quality.pointShadowSize;
    key = Mix(key, &size, sizeof size);
    for (int i = 0; i < int(items.size()); ++i) {
        const DrawItem& item = items[size_t(i)];
        if (!item.castShadows || item.material->Kind() == ShaderKind::Transparent) continue;
        const float gap = (item.center - origin).Magnitude();
        // An item is out when its bounding sphere lies wholly beyond the range: range 10 and
        // radius 1 drop it from 11 units on. The cheap distance test comes first, so the matrix
        // inverse in HoldsTheLight runs only for items close to the light.
        if (gap >= range + item.radius || (gap <= item.radius + kLampSize && HoldsTheLight(item, origin))) continue;
        casters.push_back(i);
        // Mesh address and transform both enter the key, so adding, removing or moving a caster
        // forces a redraw.
        key = Mix(key, &item.mesh, sizeof item.mesh);
        key = Mix(key, item.model.m, sizeof item.model.m);
    }
    const int side = pass.gpu.pointShadowMap.width;
    // Recovers the widened angle from the texel size, as texel * size / 2 is tanHalf again; about
    // 90.2 degrees at size 512.
    const float fov = 2.0f * std::atan(result.texel * float(size) * 0.5f) * 57.2957795f;
    const Matrix4x4 proj = Matrix4x4::Perspective(fov, 1.0f, kNear, range);
    // The matrices are filled in even when the tiles are kept, because each Draw returns a fresh
    // Result.
    for (int face = 0; face < kFaces; ++face) {
        const Vector3 axis = kAxes[face];
        const Matrix4x4 faceView =
            Matrix4x4::ViewLookAt(origin, origin + axis, std::fabs(axis.y) > 0.5f ? Vector3::Forward : Vector3::Up);
        result.faces[size_t(slot * kFaces + face)] = TileOf(slot, face, size, side) * proj * faceView;
    }
    std::vector<uint64_t>& keys = pass.gpu.pointShadowKeys;
    // The same key means the depth already in these tiles is still right.
    if (keys[size_t(slot)] == key) return;
    keys[size_t(slot)] = key;
    for (int face = 0; face < kFaces; ++face) {
        const int x = (face % 3) * size, y = (slot * 2 + face / 3) * size;
        // The viewport spans the whole atlas because TileOf already places the face inside the
        // matrix. The scissor then confines both the clear and the triangles to this tile.
        glViewport(0, 0, side, side);
        glScissor(x, y, size, size);
        glClear(GL_DEPTH_BUFFER_BIT);
        pass.gpu.shadow.Set("uLightViewProj", result.faces[size_t(slot * kFaces + face)]);
        std::vector<int>& inFace = pass.gpu.faceCasters;
        inFace.clear();
        // A sphere on a border passes for several faces and is drawn into each of them.
        for (int index : casters)
            if (InFace(items[size_t(index)].center - origin, items[size_t(index)].radius, face)) inFace.push_back(index);
        pass.stats.pointShadowCasters += ShadowPass::DrawDepth(pass, inFace);
    }
}
