/*
 * Creates the desert's shared box mesh and materials once, fetches its physics surfaces, and
 * places objects made from them in one scene. The constructor fills the shared handles, and the
 * placing helpers then hang objects under a parent the caller gives. Block draws through Part and
 * adds collision and a navigation source, while Wall gives the same blocking with nothing drawn.
 * The kit holds the scene by reference, so the scene must outlive it.
 */
#include "scenes/DesertKit.h"

#include "content/MeshFactory.h"
#include "content/NoiseTexture.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "scenes/GroundMaterials.h"
#include "scenes/ModelKit.h"

DesertKit::DesertKit(Scene& scene_)
    // The ground's physics materials are shared with the footsteps, which tell them apart by identity.
    : scene(scene_), box(MeshFactory::Box()), sand(scene_.GetEngine().Assets().Get<GroundMaterials>().Sand),
      wood(scene_.GetEngine().Assets().Get<GroundMaterials>().Wood),
      stone(scene_.GetEngine().Assets().Get<GroundMaterials>().Stone),
      mud(Textured({0.63f, 0.45f, 0.31f, 1.0f}, "mudbrick", 23, 0.3f, 6)),
      stoneWall(Textured({0.66f, 0.60f, 0.52f, 1.0f}, "stone", 37, 0.4f, 10)),
      stoneSteps(Lit({0.58f, 0.53f, 0.46f, 1.0f})), timber(Lit(kTimber)), plank(Planks()), shade(Lit(kShade)),
      rock(Lit(kRock)), darkRock(Lit(kDarkRock)) {}

// Each call makes a new material, so keep the returned pointer and pass it on; calling again for
// the same colour gives a second material that is not shared with the first.
std::shared_ptr<Material> DesertKit::Lit(const Color& color) {
    auto material = std::make_shared<Material>("Standard", color);
    material->SetEnableInstancing(true);
    return material;
}

std::shared_ptr<Material> DesertKit::Textured(const Color& color, const char* name, uint32_t seed,
                                              float amount, int cells) {
    auto material = std::make_shared<Material>("Standard", color);
    material->SetName(name);
    material->SetMainTexture(NoiseTexture::Make(name, 64, seed, amount, cells));
    material->SetEnableInstancing(true);
    return material;
}

std::shared_ptr<Material> DesertKit::Planks() {
    return Textured(kPlank, "planks", 51, 0.35f, 4);
}

SceneObject& DesertKit::Group(SceneObject* parent, const char* name, const Vector3& localPosition,
                              float yaw) const {
    SceneObject& o = scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    o.GetTransform().SetLocalPosition(localPosition);
    o.GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    return o;
}

SceneObject& DesertKit::Part(SceneObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                             const std::shared_ptr<Material>& material, const Vector3& localPosition,
                             const Vector3& localScale, const Vector3& localEuler) const {
    return ModelKit::Part(parent, name, mesh, material, localPosition, localScale, localEuler);
}

SceneObject& DesertKit::Block(SceneObject& parent, const char* name,
                              const std::shared_ptr<Material>& material, const Vector3& center,
                              const Vector3& size, const std::shared_ptr<PhysicsMaterial>& surface,
                              float yaw) const {
    SceneObject& o = Part(parent, name, box, material, center, size, {0.0f, yaw, 0.0f});
    o.AddComponent<BoxCollider>().SetSharedMaterial(surface);
    // The transform's scale already carries the size, so the navigation box stays at one unit;
    // passing size here would apply it twice.
    o.AddComponent<NavMeshSource>().SetBox(Vector3::One);
    return o;
}

SceneObject& DesertKit::Wall(SceneObject& parent, const char* name, const Vector3& center,
                             const Vector3& size) const {
    SceneObject& o = scene.CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(center);
    // Unlike in Block, the scale stays at one here, so collider and navigation source both need
    // the full size. Keep the two equal, or paths would disagree with what blocks.
    o.AddComponent<BoxCollider>(size);
    o.AddComponent<NavMeshSource>().SetBox(size);
    return o;
}
