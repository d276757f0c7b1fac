#pragma once

#include "content/SurfaceTextures.h"
#include "models/Palette.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>

class Material;
class Mesh;
class PhysicsMaterial;
class Scene;
class SceneObject;

/// Shared meshes, materials and placing helpers for building the desert out of procedural parts; its
/// colours and plain materials are the Palette's.
/// Lives for one build; what it hands out is shared by the scene's renderers and colliders.
class DesertKit : public Palette {
public:
    explicit DesertKit(Scene& scene);

    /// A Covered material of this engine's textures of `kind`.
    std::shared_ptr<Material> Look(Surface kind, const Color& color) const;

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
    /// The stair steps' stone, a little darker than the walls so the flights read against the core.
    std::shared_ptr<Material> stoneSteps;
    std::shared_ptr<Material> timber;
    std::shared_ptr<Material> plank;
    std::shared_ptr<Material> shade;
    std::shared_ptr<Material> rock;
    std::shared_ptr<Material> darkRock;
    std::shared_ptr<Material> sandLook;
    /// Sun-faded cloth: the tent's sheets.
    std::shared_ptr<Material> cloth;
    std::shared_ptr<Material> burlap;
    /// The hut's weathered boards.
    std::shared_ptr<Material> boards;
};
