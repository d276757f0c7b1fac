/*
 * Gathers the meshes, physics materials and looks that the desert's builders draw on, and turns
 * them into scene objects. The constructor fetches the shared assets up front, so a builder only
 * picks from the kit's fields, or asks Look for another colour. Group makes a bare transform and
 * Part adds something drawn; Block builds on Part and adds collision and navigation, while Wall
 * has those two and draws nothing. The kit holds a reference to the scene, which must outlive it.
 */
#include "scenes/desert/DesertKit.h"

#include "content/MeshFactory.h"
#include "models/ModelKit.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "scenes/desert/GroundMaterials.h"

namespace {
SurfaceTextures::Maps Maps(Scene& scene, Surface kind) {
    return scene.GetEngine().Assets().Get<ModelKit>().surfaces.Get(kind);
}
} // namespace

// The initialisers read the scene_ parameter and no other member, so none depends on the order of
// the fields. Materials such as timber, rock and cloth are ModelKit's own, held by shared pointer:
// changing a property on one changes it wherever else that material is used.
DesertKit::DesertKit(Scene& scene_)
    // The ground's physics materials are shared with the footsteps, which tell them apart by identity.
    : scene(scene_), box(MeshFactory::Box()), sand(scene_.GetEngine().Assets().Get<GroundMaterials>().Sand),
      wood(scene_.GetEngine().Assets().Get<GroundMaterials>().Wood),
      stone(scene_.GetEngine().Assets().Get<GroundMaterials>().Stone),
      mud(Covered(Maps(scene_, Surface::MudBrick), {0.63f, 0.45f, 0.31f, 1.0f}, "mudbrick")),
      stoneWall(Covered(Maps(scene_, Surface::Stone), {0.66f, 0.60f, 0.52f, 1.0f}, "stone")),
      stoneSteps(Covered(Maps(scene_, Surface::Stone), {0.58f, 0.53f, 0.46f, 1.0f}, "stoneSteps", 2.0f)),
      timber(scene_.GetEngine().Assets().Get<ModelKit>().wood),
      plank(scene_.GetEngine().Assets().Get<ModelKit>().plank),
      shade(scene_.GetEngine().Assets().Get<ModelKit>().shade),
      rock(scene_.GetEngine().Assets().Get<ModelKit>().stone),
      darkRock(scene_.GetEngine().Assets().Get<ModelKit>().darkStone),
      sandLook(Covered(Maps(scene_, Surface::Sand), {0.86f, 0.69f, 0.47f, 1.0f}, "sand")),
      cloth(scene_.GetEngine().Assets().Get<ModelKit>().cloth),
      burlap(scene_.GetEngine().Assets().Get<ModelKit>().burlap),
      boards(Covered(Maps(scene_, Surface::Planks), {0.40f, 0.32f, 0.24f, 1.0f})) {}

std::shared_ptr<Material> DesertKit::Look(Surface kind, const Color& color) const {
    return Covered(Maps(scene, kind), color);
}

SceneObject& DesertKit::Group(SceneObject* parent, const char* name, const Vector3& localPosition,
                              float yaw) const {
    // With a null parent the local position and yaw are also the world ones. Children placed under
    // the group turn with its yaw.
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
    // The size lives in the transform's scale: mesh, collider and navigation box stay one unit
    // across and are stretched together, so a size of {2, 0.5, 1} holds for all three. A child of
    // the block would be stretched as well.
    SceneObject& o = Part(parent, name, box, material, center, size, {0.0f, yaw, 0.0f});
    o.AddComponent<BoxCollider>().SetSharedMaterial(surface);
    o.AddComponent<NavMeshSource>().SetBox(Vector3::One);
    return o;
}

SceneObject& DesertKit::Wall(SceneObject& parent, const char* name, const Vector3& center,
                             const Vector3& size) const {
    SceneObject& o = scene.CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(center);
    // The object keeps a scale of one here, so the collider and the navigation box take the size
    // itself, not the unit box that Block uses.
    o.AddComponent<BoxCollider>(size);
    o.AddComponent<NavMeshSource>().SetBox(size);
    return o;
}
