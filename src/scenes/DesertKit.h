#pragma once

#include "content/SurfaceTextures.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstdint>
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

    // The desert's shared colours, also used by the procedural models (ModelKit).
    static constexpr Color kTimber{0.33f, 0.24f, 0.16f, 1.0f};
    static constexpr Color kPlank{0.52f, 0.38f, 0.24f, 1.0f};
    static constexpr Color kRock{0.50f, 0.43f, 0.36f, 1.0f};
    static constexpr Color kDarkRock{0.38f, 0.33f, 0.29f, 1.0f};
    static constexpr Color kShade{0.08f, 0.06f, 0.05f, 1.0f};
    static constexpr Color kCloth{0.70f, 0.60f, 0.48f, 1.0f};
    static constexpr Color kBurlap{0.62f, 0.52f, 0.38f, 1.0f};
    static constexpr Color kCharred{0.10f, 0.08f, 0.07f, 1.0f};
    static constexpr Color kAsh{0.12f, 0.11f, 0.10f, 1.0f};
    static constexpr Color kGunmetal{0.25f, 0.26f, 0.28f, 1.0f};

    /// A lit, instanced material of one colour (holes and shadows that show no surface).
    static std::shared_ptr<Material> Lit(const Color& color);
    /// A lit, instanced material of `color` over a surface's textures, box-mapped at their world scale
    /// times `scale`, named `name` when given (the name the material tools save its look under).
    static std::shared_ptr<Material> Covered(const SurfaceTextures::Maps& maps, const Color& color,
                                             const char* name = nullptr, float scale = 1.0f);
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
