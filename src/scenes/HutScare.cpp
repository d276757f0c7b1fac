#include "scenes/HutScare.h"

#include "content/MeshFactory.h"
#include "creatures/DecorAI.h"
#include "creatures/DoorJumpScare.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/scene/Scene.h"
#include "scenes/DesertKit.h"
#include "scenes/DesertLayout.h"
#include "scenes/DesertTerrain.h"
#include "scenes/SceneLayers.h"

#include <memory>

namespace {
using L = DesertLayout;
using Clip = std::shared_ptr<AnimationClip>;

// The door's volume sits a little way in from the doorway, so the piece can appear in the doorway
// behind a player who has just stepped through.
constexpr Vector3 kVolumeOffset{0.7f, 0.0f, 0.0f};
// Where the piece stands, from the volume: in the doorway, on the hut's floor boards.
constexpr Vector3 kPieceOffset{1.4f, 0.1f, 0.0f};
// The dead tree, from the hut; its branch holds the moving decor at L::kHangPoint.
constexpr Vector3 kTreeOffset{13.1f, 0.0f, 2.3f};
// Swing: one period, back and forth, in step with the creak's loop.
constexpr float kSwingPeriod = 3.0f;

std::shared_ptr<Material> Matte(const Color& color, const Color& glow = Color::Black) {
    auto material = DesertKit::Lit(color);
    material->SetEmissionColor(glow);
    return material;
}

// A cylinder from `from` to `to` (parent's space).
SceneObject& Limb(const DesertKit& kit, SceneObject& parent, const char* name,
                  const std::shared_ptr<Material>& material, const Vector3& from, const Vector3& to,
                  float radius) {
    const Vector3 along = to - from;
    SceneObject& limb = kit.Part(parent, name, MeshFactory::Cylinder(radius, along.Magnitude(), 6), material,
                                 (from + to) * 0.5f);
    limb.GetTransform().SetLocalRotation(Quaternion::FromToRotation(Vector3::Up, along));
    return limb;
}

// A figure of sticks and boards with a pale carved mask, about 1.95 tall, facing its local +Z.
void BuildWoodenFigure(const DesertKit& kit, SceneObject& piece) {
    auto bone = Matte({0.80f, 0.76f, 0.66f, 1.0f});
    // Deep hollows with the faintest ember in them.
    auto hollow = Matte({0.02f, 0.01f, 0.01f, 1.0f}, {0.11f, 0.01f, 0.0f, 1.0f});
    auto mouth = Matte({0.01f, 0.01f, 0.01f, 1.0f});
    auto rag = Matte({0.10f, 0.08f, 0.07f, 1.0f});
    for (float side : {-1.0f, 1.0f}) {
        kit.Part(piece, "Leg", kit.box, kit.timber, {side * 0.11f, 0.47f, 0.0f}, {0.08f, 0.95f, 0.08f},
                 {0.0f, 0.0f, side * 4.0f});
        // Arms too long for the body, hanging past the knees.
        kit.Part(piece, "Arm", kit.box, kit.timber, {side * 0.47f, 1.12f, 0.02f}, {0.06f, 1.0f, 0.06f},
                 {0.0f, 0.0f, side * 5.0f});
        kit.Part(piece, "Eye", MeshFactory::Sphere(0.5f, 8, 5), hollow, {side * 0.066f, 1.95f, 0.1f},
                 {0.08f, 0.1f, 0.05f});
    }
    kit.Part(piece, "Torso", kit.box, kit.plank, {0.0f, 1.28f, 0.0f}, {0.42f, 0.72f, 0.14f});
    kit.Part(piece, "Rags", kit.box, rag, {0.0f, 1.22f, -0.09f}, {0.56f, 0.78f, 0.03f}, {0.0f, 0.0f, 3.0f});
    kit.Part(piece, "Shoulders", kit.box, kit.timber, {0.0f, 1.62f, 0.0f}, {0.98f, 0.07f, 0.08f});
    kit.Part(piece, "Neck", kit.box, kit.timber, {0.0f, 1.72f, 0.0f}, {0.05f, 0.16f, 0.05f});
    kit.Part(piece, "Mask", MeshFactory::Sphere(0.5f, 12, 8), bone, {0.0f, 1.92f, 0.0f},
             {0.27f, 0.36f, 0.22f});
    kit.Part(piece, "Mouth", kit.box, mouth, {0.0f, 1.81f, 0.1f}, {0.13f, 0.03f, 0.02f}, {0.0f, 0.0f, -7.0f});
}

// A hooded body hanging by its neck from a rope, the rope's top at the parent's origin.
void BuildHangingFigure(const DesertKit& kit, SceneObject& swing) {
    auto rope = Matte({0.46f, 0.39f, 0.27f, 1.0f});
    auto sack = Matte({0.64f, 0.57f, 0.44f, 1.0f}, {0.03f, 0.03f, 0.025f, 1.0f});
    auto cloth = Matte({0.11f, 0.10f, 0.09f, 1.0f});
    kit.Part(swing, "Rope", MeshFactory::Cylinder(0.018f, 0.9f, 5), rope, {0.0f, -0.45f, 0.0f});
    SceneObject& body = kit.Group(&swing, "Body", {0.0f, -0.9f, 0.0f});
    kit.Part(body, "Noose", MeshFactory::Cylinder(0.09f, 0.06f, 8), rope, {0.0f, -0.06f, 0.0f});
    // The hooded head lolls to one side.
    kit.Part(body, "Head", MeshFactory::Sphere(0.5f, 10, 7), sack, {0.05f, -0.2f, 0.0f},
             {0.27f, 0.33f, 0.27f}, {0.0f, 0.0f, 20.0f});
    kit.Part(body, "Torso", MeshFactory::Capsule(0.2f, 0.9f, 8, 2), cloth, {0.0f, -0.78f, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        kit.Part(body, "Arm", MeshFactory::Capsule(0.06f, 0.78f, 6, 2), cloth, {side * 0.25f, -0.82f, 0.0f},
                 Vector3::One, {0.0f, 0.0f, side * 5.0f});
        kit.Part(body, "Leg", MeshFactory::Capsule(0.075f, 0.85f, 6, 2), cloth, {side * 0.09f, -1.6f, 0.0f});
        // Toes pointing down.
        kit.Part(body, "Foot", kit.box, kit.shade, {side * 0.09f, -2.05f, 0.04f}, {0.08f, 0.18f, 0.1f},
                 {-20.0f, 0.0f, 0.0f});
    }
}

AnimationCurve Pendulum(float from, float to) {
    return AnimationCurve({{0.0f, from}, {kSwingPeriod * 0.5f, to}, {kSwingPeriod, from}});
}

// Back and forth across the view from the doorway, a little to and fro, the body turning on the rope.
Clip SwingClip() {
    auto clip = std::make_shared<AnimationClip>(DecorAI::animSwing, kSwingPeriod, true);
    clip->SetCurve("Figure/Swing", AnimatedProperty::LocalEulerZ, Pendulum(18.0f, -18.0f));
    AnimationCurve toAndFro;
    toAndFro.AddKey(0.0f, 0.0f);
    toAndFro.AddKey(kSwingPeriod * 0.25f, 6.0f);
    toAndFro.AddKey(kSwingPeriod * 0.75f, -6.0f);
    toAndFro.AddKey(kSwingPeriod, 0.0f);
    clip->SetCurve("Figure/Swing", AnimatedProperty::LocalEulerX, toAndFro);
    clip->SetCurve("Figure/Swing/Body", AnimatedProperty::LocalEulerY, Pendulum(-25.0f, 25.0f));
    return clip;
}

// Hanging dead still; every channel the other two clips move, at rest.
Clip NormalClip() {
    auto clip = std::make_shared<AnimationClip>(DecorAI::animNormal, 1.0f, true);
    const struct {
        const char* path;
        AnimatedProperty property;
        float value;
    } rest[] = {
        {"Figure/Swing", AnimatedProperty::LocalEulerZ, 0.0f},
        {"Figure/Swing", AnimatedProperty::LocalEulerX, 0.0f},
        {"Figure/Swing/Body", AnimatedProperty::LocalEulerY, 0.0f},
        {"Figure/Swing/Body", AnimatedProperty::LocalEulerX, 0.0f},
        {"Figure/Swing/Body", AnimatedProperty::LocalPositionY, -0.9f},
        {"Figure/Swing/Body", AnimatedProperty::LocalPositionZ, 0.0f},
        {"Figure/Swing/Body", AnimatedProperty::LocalScaleX, 1.0f},
        {"Figure/Swing/Body", AnimatedProperty::LocalScaleY, 1.0f},
        {"Figure/Swing/Body", AnimatedProperty::LocalScaleZ, 1.0f},
    };
    for (const auto& r : rest)
        clip->SetCurve(r.path, r.property, AnimationCurve::Constant(0.0f, 1.0f, r.value));
    return clip;
}

// The body drops out of the noose to the sand, leans in and darts off along the decor's +Z (away from
// the hut), gone into the dark by the end.
Clip FleeClip() {
    auto clip = std::make_shared<AnimationClip>(DecorAI::animFlee, 1.5f, false);
    const char* body = "Figure/Swing/Body";
    clip->SetCurve(body, AnimatedProperty::LocalPositionY,
                   AnimationCurve::EaseInOut(0.0f, -0.9f, 0.18f, -1.22f));
    clip->SetCurve(body, AnimatedProperty::LocalPositionZ,
                   AnimationCurve({{0.25f, 0.0f, 0.0f, 0.0f}, {1.35f, 24.0f, 40.0f, 0.0f}}));
    clip->SetCurve(body, AnimatedProperty::LocalEulerX, AnimationCurve::EaseInOut(0.15f, 0.0f, 0.4f, 30.0f));
    for (AnimatedProperty scale :
         {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY, AnimatedProperty::LocalScaleZ})
        clip->SetCurve(body, scale, AnimationCurve::Linear(1.2f, 1.0f, 1.5f, 0.0f));
    return clip;
}

AudioSource& WorldSource(SceneObject& object, float minDistance, float maxDistance) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(1.0f);
    source.SetRolloff(AudioRolloff::Logarithmic);
    source.SetMinDistance(minDistance);
    source.SetMaxDistance(maxDistance);
    return source;
}

SceneObject& BuildDoor(const DesertKit& kit, SceneObject& props) {
    SceneObject& door = kit.Group(&props, "DoorJumpScare", L::kHut + kVolumeOffset);
    door.SetLayer(kInteractionLayer);
    door.AddComponent<BoxCollider>(Vector3{0.5f, 2.0f, 2.4f}, Vector3{0.0f, 1.0f, 0.0f}).SetTrigger(true);

    // First child: a faint ember glow just inside the piece that catches its mask when it turns.
    SceneObject& glow = kit.Group(&door, "DecorLight", kPieceOffset + Vector3{-0.55f, 1.5f, 0.0f});
    Light& light = glow.AddComponent<Light>(LightType::Point);
    light.SetColor({0.95f, 0.50f, 0.34f, 1.0f});
    light.SetIntensity(0.8f);
    light.SetRange(1.7f);

    // In the doorway with its back to the room; it jerks round to face in, cocked to one side.
    SceneObject& piece = kit.Group(&door, "ScaryDecor", kPieceOffset, 95.0f);
    // A head shorter than the doorway, the mask at the player's eyes.
    piece.GetTransform().SetLocalScale(Vector3::One * 0.86f);
    BuildWoodenFigure(kit, piece);
    SceneObject& pose = kit.Group(&door, "DecorNewPos", kPieceOffset);
    pose.GetTransform().SetLocalEulerAngles({0.0f, -80.0f, 8.0f});

    // The whisper carries far over the open sand and is loudest in the dark room.
    WorldSource(door, 3.0f, 110.0f);
    DoorJumpScare& scare = door.AddComponent<DoorJumpScare>();
    scare.scaryDecor = &piece;
    scare.decorNewPos = &pose;
    piece.SetActive(false);
    return door;
}

// Where the rope is tied, in the tree's space: L::kHangPoint's height counts from the tree's foot.
Vector3 KnotOn(const SceneObject& tree) {
    const Transform& t = tree.GetTransform();
    return t.InverseTransformPoint(L::kHangPoint + Vector3{0.0f, t.Position().y, 0.0f});
}

SceneObject& BuildTree(const DesertKit& kit, SceneObject& root) {
    Vector3 at = L::kHut + kTreeOffset;
    at.y = DesertTerrain::Height(at.x, at.z);
    SceneObject& tree = kit.Group(&root, "DeadTree", at);
    auto bark = Matte({0.21f, 0.18f, 0.16f, 1.0f});
    SceneObject& trunk = Limb(kit, tree, "Trunk", bark, {0.0f, -0.3f, 0.0f}, {0.15f, 4.2f, -0.1f}, 0.2f);
    trunk.AddComponent<BoxCollider>(Vector3{0.45f, 4.5f, 0.45f});
    trunk.AddComponent<NavMeshSource>().SetBox({0.45f, 4.5f, 0.45f});
    // The branch reaches out toward the hut a little past the knot of the rope.
    const Vector3 fork{0.1f, 3.6f, 0.0f};
    const Vector3 knot = KnotOn(tree) + Vector3{0.0f, 0.08f, 0.0f};
    Limb(kit, tree, "Branch", bark, fork, knot + (knot - fork) * 0.2f, 0.075f);
    Limb(kit, tree, "Bough", bark, {0.1f, 3.0f, 0.0f}, {1.0f, 4.4f, 0.6f}, 0.09f);
    Limb(kit, tree, "Twig", bark, {0.12f, 3.9f, -0.05f}, {-0.2f, 4.9f, 0.7f}, 0.05f);
    Limb(kit, tree, "Snag", bark, {0.05f, 2.3f, 0.0f}, {0.8f, 2.9f, -0.8f}, 0.06f);
    for (float yaw : {20.0f, 150.0f, 260.0f}) {
        const Vector3 out = Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3{0.0f, -0.25f, 0.8f};
        Limb(kit, tree, "Root", bark, {0.0f, 0.35f, 0.0f}, out, 0.09f);
    }
    return tree;
}

SceneObject& BuildDecor(const DesertKit& kit, SceneObject& tree) {
    // Facing away from the hut: the figure flees along its +Z, out into the night.
    SceneObject& decor = kit.Group(&tree, "DecorAI", KnotOn(tree), 90.0f);
    SceneObject& figure = kit.Group(&decor, "Figure", Vector3::Zero);
    BuildHangingFigure(kit, kit.Group(&figure, "Swing", Vector3::Zero));
    figure.SetActive(false);

    ClipPlayer& clips = decor.AddComponent<ClipPlayer>();
    clips.SetPlayAutomatically(false);
    clips.AddClip(NormalClip());
    clips.AddClip(SwingClip());
    clips.AddClip(FleeClip());
    // The creak stays close to full volume as far as the hut.
    WorldSource(decor, 10.0f, 80.0f);
    decor.AddComponent<DecorAI>();
    return decor;
}
} // namespace

HutScare::Result HutScare::Build(const DesertKit& kit, SceneObject& root, SceneObject& level5Props) {
    SceneObject& decor = BuildDecor(kit, BuildTree(kit, root));
    SceneObject& door = BuildDoor(kit, level5Props);
    door.GetComponent<DoorJumpScare>()->decorAI = decor.GetComponent<DecorAI>();
    return {&door, &decor};
}
