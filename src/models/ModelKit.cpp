/*
 * Makes one set of unit meshes and materials in the constructor, then offers static helpers that
 * hang joints and drawn parts in a scene tree. Model builders pass a mesh and a material from the
 * kit to Part, which lets Pivot create, parent and place the object before it adds the scale and
 * the renderer. The materials are held by shared pointer, so changing one at run time changes the
 * look of all the parts that use it.
 */
#include "models/ModelKit.h"

#include "content/MeshFactory.h"
#include "models/Palette.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {
std::shared_ptr<Material> Glowing(const Color& color, const Color& emission) {
    auto material = Palette::Lit(color);
    material->SetEmissionColor(emission);
    return material;
}
} // namespace

ModelKit::ModelKit()
    : surfaces(Engine::Current().Assets().Get<SurfaceTextures>()), box(MeshFactory::Box()), sphere(MeshFactory::Sphere(0.5f, 12, 8)),
      pebble(MeshFactory::Sphere(0.5f, 6, 4)), cylinder(MeshFactory::Cylinder(0.5f, 1.0f, 10)),
      stick(MeshFactory::Cylinder(0.5f, 1.0f, 6)), cone(MeshFactory::Cone(0.5f, 1.0f, 10)),
      wood(Covered(Surface::Wood, Palette::kTimber)), plank(Covered(Surface::Planks, Palette::kPlank, "planks")),
      stone(Covered(Surface::Rock, Palette::kRock)), darkStone(Covered(Surface::Rock, Palette::kDarkRock)),
      cloth(Covered(Surface::Cloth, Palette::kCloth)), burlap(Covered(Surface::Cloth, Palette::kBurlap, nullptr, 0.5f)),
      charred(Covered(Surface::Wood, Palette::kCharred)), ash(Covered(Surface::Sand, Palette::kAsh)),
      gunmetal(Covered(Surface::Metal, Palette::kGunmetal, nullptr, 4.0f)), shade(Palette::Lit(Palette::kShade)),
      walnut(Covered(Surface::Wood, {0.46f, 0.27f, 0.14f, 1.0f}, nullptr, 5.0f)),
      steel(Covered(Surface::Metal, {0.46f, 0.47f, 0.49f, 1.0f}, nullptr, 4.0f)),
      lens(Glowing({0.10f, 0.16f, 0.26f, 1.0f}, {0.05f, 0.10f, 0.16f, 1.0f})),
      rag(Covered(Surface::Cloth, {0.24f, 0.20f, 0.17f, 1.0f})),
      shroud(Covered(Surface::Cloth, {0.62f, 0.56f, 0.46f, 1.0f}, "shroud")),
      rope(Covered(Surface::Wood, {0.52f, 0.42f, 0.27f, 1.0f}, nullptr, 6.0f)),
      straw(Covered(Surface::Wood, {0.80f, 0.68f, 0.38f, 1.0f}, "straw", 3.0f)),
      bone(Covered(Surface::Rock, {0.86f, 0.82f, 0.70f, 1.0f}, nullptr, 4.0f)),
      skin(Covered(Surface::Sand, {0.60f, 0.57f, 0.54f, 1.0f}, nullptr, 4.0f)),
      hide(Covered(Surface::Rock, {0.44f, 0.40f, 0.37f, 1.0f}, "hide", 3.0f)),
      claw(Covered(Surface::Rock, {0.16f, 0.14f, 0.12f, 1.0f}, nullptr, 6.0f)),
      feather(Covered(Surface::Wood, {0.30f, 0.23f, 0.17f, 1.0f}, nullptr, 6.0f)),
      featherLight(Covered(Surface::Wood, {0.62f, 0.54f, 0.42f, 1.0f}, nullptr, 6.0f)),
      beak(Covered(Surface::Rock, {0.84f, 0.64f, 0.26f, 1.0f}, nullptr, 6.0f)),
      bakelite(Covered(Surface::Metal, {0.32f, 0.19f, 0.10f, 1.0f})),
      grilleCloth(Covered(Surface::Cloth, {0.58f, 0.50f, 0.36f, 1.0f})),
      lampGlow(Glowing({1.0f, 0.80f, 0.45f, 1.0f}, {1.0f, 0.62f, 0.24f, 1.0f})),
      dialGlow(Glowing({0.95f, 0.75f, 0.35f, 1.0f}, {0.85f, 0.55f, 0.18f, 1.0f})),
      eyeGlow(Glowing({0.80f, 0.78f, 0.70f, 1.0f}, {0.35f, 0.30f, 0.22f, 1.0f})) {}

// Called before the kit is fully constructed, so it must use no member that is declared after
// surfaces.
std::shared_ptr<Material> ModelKit::Covered(Surface kind, const Color& color, const char* name, float scale) {
    // The first ask makes every kind at once, side by side on workers.
    surfaces.Prepare();
    return Palette::Covered(surfaces.Get(kind), color, name, scale);
}

// Leaves the scale alone, so the children of a pivot are measured in the same units as the pivot
// itself.
SceneObject& ModelKit::Pivot(SceneObject& parent, const char* name, const Vector3& localPosition,
                             const Vector3& localEuler) {
    SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(localPosition);
    o.GetTransform().SetLocalEulerAngles(localEuler);
    return o;
}

SceneObject& ModelKit::Part(SceneObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                            const std::shared_ptr<Material>& material, const Vector3& localPosition,
                            const Vector3& localScale, const Vector3& localEuler) {
    SceneObject& o = Pivot(parent, name, localPosition, localEuler);
    o.GetTransform().SetLocalScale(localScale);
    o.AddComponent<MeshRenderer>(mesh, material);
    return o;
}

// Reaches the renderers that exist at the time of the call, so it belongs after the last part is
// added.
void ModelKit::CastNoShadows(SceneObject& root) {
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true))
        renderer->SetCastShadows(false);
}
