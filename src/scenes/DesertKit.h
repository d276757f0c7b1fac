#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <memory>

class Material;
class Mesh;
class PhysicsMaterial;
class Scene;
class SceneObject;

/// Shared meshes, materials and placing helpers for building the desert out of procedural parts.
/// Lives for one build; what it hands out is shared by the scene's renderers and colliders.
class DesertKit {
public:
    explicit DesertKit(Scene& scene);

    /// A lit, instanced material of one colour.
    static std::shared_ptr<Material> Lit(const Color& color);

    /// An empty transform under `parent` (nullptr: a root), at a local position and yaw in degrees.
    SceneObject& Group(SceneObject* parent, const char* name, const Vector3& localPosition,
                       float yaw = 0.0f) const;
    /// A drawn part under `parent`; no collider.
    SceneObject& Part(SceneObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                      const std::shared_ptr<Material>& material, const Vector3& localPosition,
                      const Vector3& localScale = Vector3::One,
                      const Vector3& localEuler = Vector3::Zero) const;
    /// A solid box (unit box mesh scaled to `size`, centred at `center`): drawn, blocking with a box
    /// collider of `surface` (nullptr: the default material) and seen by the navigation bake.
    SceneObject& Block(SceneObject& parent, const char* name, const std::shared_ptr<Material>& material,
                       const Vector3& center, const Vector3& size,
                       const std::shared_ptr<PhysicsMaterial>& surface, float yaw = 0.0f) const;
    /// An invisible blocking box; the navigation bake sees it too, so no path runs through it.
    SceneObject& Wall(SceneObject& parent, const char* name, const Vector3& center,
                      const Vector3& size) const;

    Scene& scene;
    std::shared_ptr<Mesh> box;
    std::shared_ptr<PhysicsMaterial> sand;
    std::shared_ptr<PhysicsMaterial> wood;
    std::shared_ptr<PhysicsMaterial> stone;
    std::shared_ptr<Material> mud;
    std::shared_ptr<Material> stoneWall;
    /// The stone's colour untextured: stair steps, whose faces are too narrow for the grain.
    std::shared_ptr<Material> stoneSteps;
    std::shared_ptr<Material> timber;
    std::shared_ptr<Material> plank;
    std::shared_ptr<Material> shade;
    std::shared_ptr<Material> rock;
    std::shared_ptr<Material> darkRock;
};
