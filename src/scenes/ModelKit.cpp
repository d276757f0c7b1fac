/*
 * Holds one set of primitive meshes and materials and builds scene objects from them. The
 * constructor makes all of them up front, so models built from one kit can share them instead of
 * creating their own. Pivot adds a bare child with a position and rotation, Part turns such a
 * child into a visible, scaled piece, and CastNoShadows is run over a model once it is put
 * together.
 */
#include "scenes/ModelKit.h"

#include "content/MeshFactory.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "scenes/DesertKit.h"

namespace {
// Emission goes on top of a lit base colour. lampGlow, for example, pairs base green 0.80 with
// emission 0.62 and base blue 0.45 with 0.24, both at red 1.0, so its glow is redder than its
// surface.
std::shared_ptr<Material> Glowing(const Color& color, const Color& emission) {
    auto material = DesertKit::Lit(color);
    material->SetEmissionColor(emission);
    return material;
}
} // namespace

// No initializer reads another member, so the order in which the class declares them does not
// matter here.
ModelKit::ModelKit()
    : box(MeshFactory::Box()), sphere(MeshFactory::Sphere(0.5f, 12, 8)),
      pebble(MeshFactory::Sphere(0.5f, 6, 4)), cylinder(MeshFactory::Cylinder(0.5f, 1.0f, 10)),
      stick(MeshFactory::Cylinder(0.5f, 1.0f, 6)), cone(MeshFactory::Cone(0.5f, 1.0f, 10)),
      wood(DesertKit::Lit(DesertKit::kTimber)), plank(DesertKit::Planks()),
      stone(DesertKit::Lit(DesertKit::kRock)), darkStone(DesertKit::Lit(DesertKit::kDarkRock)),
      cloth(DesertKit::Lit(DesertKit::kCloth)), burlap(DesertKit::Lit(DesertKit::kBurlap)),
      charred(DesertKit::Lit(DesertKit::kCharred)), ash(DesertKit::Lit(DesertKit::kAsh)),
      gunmetal(DesertKit::Lit(DesertKit::kGunmetal)), shade(DesertKit::Lit(DesertKit::kShade)),
      walnut(DesertKit::Lit({0.38f, 0.21f, 0.11f, 1.0f})), steel(DesertKit::Lit({0.34f, 0.35f, 0.37f, 1.0f})),
      lens(Glowing({0.10f, 0.16f, 0.26f, 1.0f}, {0.05f, 0.10f, 0.16f, 1.0f})),
      rag(DesertKit::Lit({0.24f, 0.20f, 0.17f, 1.0f})),
      shroud(DesertKit::Textured({0.62f, 0.56f, 0.46f, 1.0f}, "shroud", 71, 0.35f, 12)),
      rope(DesertKit::Lit({0.52f, 0.42f, 0.27f, 1.0f})),
      straw(DesertKit::Textured({0.80f, 0.68f, 0.38f, 1.0f}, "straw", 83, 0.45f, 16)),
      bone(DesertKit::Lit({0.86f, 0.82f, 0.70f, 1.0f})), skin(DesertKit::Lit({0.60f, 0.57f, 0.54f, 1.0f})),
      hide(DesertKit::Textured({0.44f, 0.40f, 0.37f, 1.0f}, "hide", 97, 0.4f, 10)),
      claw(DesertKit::Lit({0.16f, 0.14f, 0.12f, 1.0f})), feather(DesertKit::Lit({0.30f, 0.23f, 0.17f, 1.0f})),
      featherLight(DesertKit::Lit({0.62f, 0.54f, 0.42f, 1.0f})),
      beak(DesertKit::Lit({0.84f, 0.64f, 0.26f, 1.0f})),
      bakelite(DesertKit::Lit({0.32f, 0.19f, 0.10f, 1.0f})),
      grilleCloth(DesertKit::Lit({0.58f, 0.50f, 0.36f, 1.0f})),
      lampGlow(Glowing({1.0f, 0.80f, 0.45f, 1.0f}, {1.0f, 0.62f, 0.24f, 1.0f})),
      dialGlow(Glowing({0.95f, 0.75f, 0.35f, 1.0f}, {0.85f, 0.55f, 0.18f, 1.0f})),
      eyeGlow(Glowing({0.80f, 0.78f, 0.70f, 1.0f}, {0.35f, 0.30f, 0.22f, 1.0f})) {}

SceneObject& ModelKit::Pivot(SceneObject& parent, const char* name, const Vector3& localPosition,
                             const Vector3& localEuler) {
    // The scene comes from the parent, so the child always lands in the same one.
    SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(localPosition);
    o.GetTransform().SetLocalEulerAngles(localEuler);
    return o;
}

SceneObject& ModelKit::Part(SceneObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                            const std::shared_ptr<Material>& material, const Vector3& localPosition,
                            const Vector3& localScale, const Vector3& localEuler) {
    // The scale sits on the part's own transform, so children hung on the returned object inherit
    // it: under a y scale of 2, a child at local y 0.5 sits 1 unit up. A Pivot adds no scale of
    // its own.
    SceneObject& o = Pivot(parent, name, localPosition, localEuler);
    o.GetTransform().SetLocalScale(localScale);
    o.AddComponent<MeshRenderer>(mesh, material);
    return o;
}

// Reaches only the renderers present at the time of the call, so it has to come after the model's
// last Part.
void ModelKit::CastNoShadows(SceneObject& root) {
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true))
        renderer->SetCastShadows(false);
}
