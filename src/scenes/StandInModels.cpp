/*
 * Assembles box models from empty joints with boxes hung under them, both placed in their parent's
 * local space. The returned root carries no pose of its own: an inner child (Pose, Frame or
 * Carcass) takes it, which leaves the root free for the caller to move. The live bird's clips find
 * the wings by path from the root, where the ClipPlayer sits, so the joint names in Bird and the
 * paths in WingClip have to change together.
 */
#include "scenes/StandInModels.h"

#include "content/MeshFactory.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "scenes/DesertKit.h"

#include <memory>

namespace {
SceneObject& Part(Scene& scene, SceneObject& parent, const char* name, const Vector3& size, const Vector3& at,
                  const std::shared_ptr<Material>& material, bool shadows = true) {
    SceneObject& part = scene.CreateObject(name, &parent.GetTransform());
    part.GetTransform().SetLocalPosition(at);
    part.AddComponent<MeshRenderer>(MeshFactory::Box(size), material).SetCastShadows(shadows);
    return part;
}

SceneObject& Joint(Scene& scene, SceneObject& parent, const char* name, const Vector3& at) {
    SceneObject& joint = scene.CreateObject(name, &parent.GetTransform());
    joint.GetTransform().SetLocalPosition(at);
    return joint;
}

// Wings beating (`amplitude` degrees each way about Z, mirrored) or held out, over one looping cycle.
std::shared_ptr<AnimationClip> WingClip(const char* name, float length, float amplitude, float rest) {
    auto clip = std::make_shared<AnimationClip>(name, length, true);
    for (const auto& [path, side] : {std::pair{"Frame/WingL", 1.0f}, std::pair{"Frame/WingR", -1.0f}}) {
        // Equal first and last keys let the loop close without a jump. Flap, with rest 5 and
        // amplitude 40, takes WingL from 45 to -35 and back while WingR goes from -45 to 35.
        AnimationCurve curve({{0.0f, side * (rest + amplitude)},
                              {length * 0.5f, side * (rest - amplitude)},
                              {length, side * (rest + amplitude)}});
        clip->SetCurve(path, AnimatedProperty::LocalEulerZ, curve);
    }
    return clip;
}
} // namespace

SceneObject& StandInModels::Rifle(Scene& scene, Transform* parent) {
    auto metal = DesertKit::Lit({0.08f, 0.08f, 0.07f, 1.0f});
    auto wood = DesertKit::Lit({0.30f, 0.19f, 0.11f, 1.0f});
    SceneObject& rifle = scene.CreateObject("RifleModel", parent);
    SceneObject& pose = Joint(scene, rifle, "Pose", Vector3::Zero);
    Part(scene, pose, "Stock", {0.06f, 0.12f, 0.28f}, {0.0f, -0.02f, -0.2f}, wood, false);
    Part(scene, pose, "Body", {0.07f, 0.09f, 0.32f}, {0.0f, 0.0f, 0.08f}, metal, false);
    Part(scene, pose, "Barrel", {0.03f, 0.03f, 0.5f}, {0.0f, 0.02f, 0.48f}, metal, false);
    Part(scene, pose, "Scope", {0.05f, 0.05f, 0.24f}, {0.0f, 0.08f, 0.08f}, metal, false);
    // In line with the barrel and 0.01 past its front face, which lies at 0.48 + 0.5 / 2 = 0.73.
    Joint(scene, pose, "Muzzle", {0.0f, 0.02f, 0.74f});
    return rifle;
}

SceneObject& StandInModels::Bird(Scene& scene, Transform* parent) {
    auto feathers = DesertKit::Lit({0.16f, 0.13f, 0.11f, 1.0f});
    SceneObject& bird = scene.CreateObject("Bird", parent);
    SceneObject& frame = Joint(scene, bird, "Frame", Vector3::Zero);
    Part(scene, frame, "Body", {0.16f, 0.14f, 0.45f}, Vector3::Zero, feathers);
    Part(scene, frame, "Head", {0.1f, 0.1f, 0.12f}, {0.0f, 0.04f, 0.27f}, feathers);
    Part(scene, frame, "Tail", {0.18f, 0.03f, 0.16f}, {0.0f, 0.0f, -0.3f}, feathers);
    for (const auto& [name, side] : {std::pair{"WingL", -1.0f}, std::pair{"WingR", 1.0f}}) {
        SceneObject& wing = Joint(scene, frame, name, {side * 0.07f, 0.03f, 0.02f});
        // Moved outward by half its 0.52 length so the wing turns about its inner edge, not its
        // middle. The tip then lies 0.07 + 0.52 = 0.59 from the body's centre line.
        Part(scene, wing, "Feathers", {0.52f, 0.02f, 0.2f}, {side * 0.26f, 0.0f, 0.0f}, feathers);
    }
    ClipPlayer& player = bird.AddComponent<ClipPlayer>();
    player.AddClip(WingClip("Flap", 0.45f, 40.0f, 5.0f));
    player.AddClip(WingClip("Soar", 3.0f, 4.0f, 6.0f));
    return bird;
}

SceneObject& StandInModels::DeadBird(Scene& scene, Transform* parent) {
    auto feathers = DesertKit::Lit({0.16f, 0.13f, 0.11f, 1.0f});
    SceneObject& bird = scene.CreateObject("DeadBird", parent);
    SceneObject& carcass = Joint(scene, bird, "Carcass", Vector3::Zero);
    // The roll is set on the carcass and not on the root, so a caller that turns the root doesn't
    // overwrite it.
    carcass.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 80.0f});
    Part(scene, carcass, "Body", {0.16f, 0.14f, 0.45f}, Vector3::Zero, feathers);
    Part(scene, carcass, "Head", {0.1f, 0.1f, 0.12f}, {0.0f, -0.03f, 0.27f}, feathers);
    // One box serves for both folded wings, since this model gets no clips to move them.
    Part(scene, carcass, "Wings", {0.2f, 0.05f, 0.4f}, {0.0f, 0.08f, -0.02f}, feathers);
    return bird;
}
