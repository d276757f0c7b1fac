/*
 * Turns the components registered in the render world into the flat lists a frame draws from.
 * Gather empties and refills each list, so one FrameLists can serve frame after frame, and it
 * filters out what cannot show. The lists hold plain pointers, so they are valid only while the
 * components, meshes and materials behind them live.
 */
#include "platform/render/FrameLists.h"

#include "platform/render/AmbientVolume.h"
#include "platform/render/Camera.h"
#include "platform/render/Halo.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace {

// Length of the longest of the matrix's three axis columns: lengths 1, 3 and 2 give 3. Taking the
// largest keeps a bounding sphere big enough under uneven scale.
float MaxScale(const Matrix4x4& m) {
    auto col = [&](int c) { return std::sqrt(m(0, c) * m(0, c) + m(1, c) * m(1, c) + m(2, c) * m(2, c)); };
    return std::max({col(0), col(1), col(2)});
}

bool Pending(const Component& c) { return c.GetObject().IsDestroyPending(); }

} // namespace

void FrameLists::Gather(RenderWorld& world, const RenderSettings& settings, const Renderer& renderer) {
    cameras.clear();
    for (Camera* camera : world.Cameras())
        if (!Pending(*camera)) cameras.push_back(camera);
    // Stable, so cameras of equal depth keep the render world's order and do not swap from frame
    // to frame.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    GatherItems(world, renderer);
    GatherLights(world, settings);
    particles.clear();
    for (ParticleSystem* ps : world.ParticleSystems())
        if (ps->ParticleCount() > 0 && !Pending(*ps)) particles.push_back(ps);
    halos.clear();
    for (const Halo* halo : world.Halos())
        if (halo->Brightness() > 0.0f && !Pending(*halo)) halos.push_back(halo);
    ambientVolumes.clear();
    for (AmbientVolume* volume : world.AmbientVolumes())
        if (!Pending(*volume)) ambientVolumes.push_back(volume);
}

void FrameLists::GatherItems(RenderWorld& world, const Renderer& renderer) {
    items.clear();
    for (MeshRenderer* r : world.MeshRenderers()) {
        if (!r->GetMesh() || !r->GetMaterial() || Pending(*r)) continue;
        Mesh* mesh = r->GetMesh().get();
        Material* material = r->GetMaterial().get();
        Texture* texture = material->MainTexture().get();
        // The material's own texture wins; the name is looked up only without one. An item with
        // neither is still listed, with a null texture.
        if (!texture && !material->TextureName().empty()) texture = renderer.FindTexture(material->TextureName()).get();
        const SceneObject& object = r->GetObject();
        const Matrix4x4 model = object.GetTransform().LocalToWorldMatrix();
        const Vector3 localCenter = (mesh->BoundsMin() + mesh->BoundsMax()) * 0.5f;
        // Half the diagonal of the local bounds, scaled: a 2 x 2 x 1 box has diagonal 3, so at
        // scale 2 the radius is 3.
        const float radius = (mesh->BoundsMax() - mesh->BoundsMin()).Magnitude() * 0.5f * MaxScale(model);
        // The mask keeps the shift below 32, where it would be undefined; layer 33 lands on bit 1.
        items.push_back({mesh, material, texture, model, model.MultiplyPoint3x4(localCenter), radius,
                         1u << (object.Layer() & 31), r->CastShadows(), r->ReceiveShadows()});
    }
}

void FrameLists::GatherLights(const RenderWorld& world, const RenderSettings& settings) {
    pointLights.clear();
    sun = nullptr;
    for (Light* light : world.Lights()) {
        if (Pending(*light)) continue;
        if (light->Type() == LightType::Point) {
            pointLights.push_back(light);
        } else if (!sun) {
            sun = light;
        }
    }
    // A chosen sun replaces the one found above, but only while it is switched on; otherwise the
    // first light that is not a point light stays.
    if (Light* chosen = settings.sun.Get(); chosen && chosen->Enabled() && chosen->GetObject().ActiveInHierarchy())
        sun = chosen;
}
