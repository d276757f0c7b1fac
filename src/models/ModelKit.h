#pragma once

#include "content/SurfaceTextures.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <memory>

class Material;
class Mesh;
class SceneObject;

/// The shared low-poly meshes and materials the procedural models are built from, and the helpers
/// that place their parts. One per engine, kept in its AssetStore:
/// `engine.Assets().Get<ModelKit>()`; every model built in that engine shares these, so like parts
/// draw instanced. The unit meshes are scaled per part: `box` is 1 x 1 x 1, `sphere` 1 across,
/// `cylinder` / `stick` / `cone` 1 across and 1 tall along Y.
class ModelKit {
public:
    ModelKit();

    /// An empty under `parent` at a local position and Euler angles (degrees): a joint clips can turn.
    static SceneObject& Pivot(SceneObject& parent, const char* name, const Vector3& localPosition,
                              const Vector3& localEuler = Vector3::Zero);
    /// A drawn part under `parent`; no collider.
    static SceneObject& Part(SceneObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                             const std::shared_ptr<Material>& material, const Vector3& localPosition,
                             const Vector3& localScale = Vector3::One,
                             const Vector3& localEuler = Vector3::Zero);
    /// Turns shadow casting off on every renderer under `root` (models held in front of the eye).
    static void CastNoShadows(SceneObject& root);

    /// The world's surface textures, the engine's (the desert's materials use them too).
    SurfaceTextures& surfaces;

private:
    std::shared_ptr<Material> Covered(Surface kind, const Color& color, const char* name = nullptr,
                                      float scale = 1.0f);

public:
    std::shared_ptr<Mesh> box;
    std::shared_ptr<Mesh> sphere;
    /// Six-sided spheres for stones and knuckles.
    std::shared_ptr<Mesh> pebble;
    std::shared_ptr<Mesh> cylinder;
    /// Six-sided cylinders for sticks, bars, ropes and limbs.
    std::shared_ptr<Mesh> stick;
    std::shared_ptr<Mesh> cone;

    // The desert's colours (DesertKit), shared.
    std::shared_ptr<Material> wood;
    std::shared_ptr<Material> plank;
    std::shared_ptr<Material> stone;
    std::shared_ptr<Material> darkStone;
    std::shared_ptr<Material> cloth;
    std::shared_ptr<Material> burlap;
    std::shared_ptr<Material> charred;
    std::shared_ptr<Material> ash;
    std::shared_ptr<Material> gunmetal;
    /// Near black: holes, sockets, mouths, the dark behind grilles.
    std::shared_ptr<Material> shade;

    // The models' own.
    std::shared_ptr<Material> walnut;
    std::shared_ptr<Material> steel;
    /// Scope glass: dark blue with a faint glint that shows even unlit.
    std::shared_ptr<Material> lens;
    std::shared_ptr<Material> rag;
    std::shared_ptr<Material> shroud;
    std::shared_ptr<Material> rope;
    std::shared_ptr<Material> straw;
    std::shared_ptr<Material> bone;
    /// The humanoid's pale, ashen skin.
    std::shared_ptr<Material> skin;
    /// The creature's grey-brown hide, grained.
    std::shared_ptr<Material> hide;
    std::shared_ptr<Material> claw;
    std::shared_ptr<Material> feather;
    std::shared_ptr<Material> featherLight;
    std::shared_ptr<Material> beak;
    std::shared_ptr<Material> bakelite;
    std::shared_ptr<Material> grilleCloth;
    /// Warm lamp flame light, emissive.
    std::shared_ptr<Material> lampGlow;
    /// The radio's amber dial window, emissive.
    std::shared_ptr<Material> dialGlow;
    /// Faint eyes that catch the light in the dark, emissive.
    std::shared_ptr<Material> eyeGlow;
};
