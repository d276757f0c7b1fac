#include "scenes/desert/HutScare.h"

#include "content/MeshFactory.h"
#include "creatures/DecorAI.h"
#include "creatures/DoorJumpScare.h"
#include "models/HangingDecorModel.h"
#include "models/ScaryDecorModel.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/scene/Scene.h"
#include "scenes/SceneLayers.h"
#include "scenes/desert/DesertKit.h"
#include "scenes/desert/DesertLayout.h"
#include "scenes/desert/DesertTerrain.h"

#include <memory>

namespace {
using L = DesertLayout;

// The door's volume sits a little way in from the doorway, so the piece can appear in the doorway
// behind a player who has just stepped through.
constexpr Vector3 kVolumeOffset{0.7f, 0.0f, 0.0f};
// Where the piece stands, from the volume: in the doorway, on the hut's floor boards.
constexpr Vector3 kPieceOffset{1.4f, 0.1f, 0.0f};
// The dead tree, from the hut; its branch holds the moving decor at L::kHangPoint.
constexpr Vector3 kTreeOffset{13.1f, 0.0f, 2.3f};
// The figure is built for a taller doorway: a head shorter than this one, the skull at the player's eyes.
constexpr float kPieceScale = 0.8f;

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

    // First child: a faint ember glow just inside the piece that catches its skull when it turns.
    SceneObject& glow = kit.Group(&door, "DecorLight", kPieceOffset + Vector3{-0.55f, 1.5f, 0.0f});
    Light& light = glow.AddComponent<Light>(LightType::Point);
    light.SetColor({0.95f, 0.50f, 0.34f, 1.0f});
    light.SetIntensity(0.8f);
    light.SetRange(1.7f);

    // In the doorway with its back to the room; it jerks round to face in, cocked to one side.
    SceneObject& piece = ScaryDecorModel::Build(door.GetScene(), &door.GetTransform());
    piece.SetName("ScaryDecor");
    piece.GetTransform().SetLocalPosition(kPieceOffset);
    piece.GetTransform().SetLocalEulerAngles({0.0f, 95.0f, 0.0f});
    piece.GetTransform().SetLocalScale(Vector3::One * kPieceScale);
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
    auto bark = kit.Look(Surface::Wood, {0.21f, 0.18f, 0.16f, 1.0f});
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
    // Facing the hut, so the figure swings across the view from the doorway, its face to the player.
    SceneObject& decor = kit.Group(&tree, "DecorAI", KnotOn(tree), -90.0f);
    HangingDecorModel::Hang(decor).SetPlayAutomatically(false);
    // The figure, its first child, hangs there only once the scare starts.
    decor.GetTransform().GetChild(0)->GetObject().SetActive(false);
    // The creak stays close to full volume as far as the hut.
    WorldSource(decor, 10.0f, 80.0f);
    DecorAI& ai = decor.AddComponent<DecorAI>();
    if (Transform* torso = decor.GetTransform().Find("Swing/Body/Torso")) ai.figure = &torso->GetObject();
    return decor;
}
} // namespace

HutScare::Result HutScare::Build(const DesertKit& kit, SceneObject& root, SceneObject& level5Props) {
    SceneObject& decor = BuildDecor(kit, BuildTree(kit, root));
    SceneObject& door = BuildDoor(kit, level5Props);
    door.GetComponent<DoorJumpScare>()->decorAI = decor.GetComponent<DecorAI>();
    return {&door, &decor};
}
