/*
 * Builds a hunched, jointed creature with a lantern in its right hand, then gives it walking,
 * idling and dying clips. BuildBody makes the hips and spine and hangs legs, head and arms on
 * them, so turning a joint carries everything below it. AddClips then moves those joints by the
 * paths in RigPaths, which must match the names given to the pivots. Limb lengths and rest angles
 * depend on each other: the feet meet the ground, and the head and lamp hang level, only because
 * the angles along each chain nearly cancel.
 */
#include "models/WickmawModel.h"

#include "models/ClipSet.h"
#include "models/LanternModel.h"
#include "models/ModelKit.h"
#include "models/RigPaths.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <string>

namespace {
using P = AnimatedProperty;
using R = RigPaths;

// Tied to the leg's lengths and angles: 1.9 - 0.1 - 0.9 cos 12 - 0.85 cos 18 puts the ankle at
// about 0.11, and the sole is 0.1 thick, so it clears the ground by 0.01. Change one of these and
// the others have to follow.
constexpr float kHipHeight = 1.9f;
constexpr float kThigh = 0.9f;
constexpr float kShin = 0.85f;
constexpr float kUpperArm = 1.2f;
constexpr float kForearm = 1.25f;
// The body leans this far forward from the hips; the arms and head turn back against it.
constexpr float kHunch = 50.0f;

// Comes to "Hips/Spine/ArmR/ForearmR/HandR/Lamp", the last name being the one LanternModel gives
// the object. It is built from strings in RigPaths at start-up, which are ready in time because
// that header is included above.
const std::string kLamp = R::Hand('R') + "/Lamp";

// The pitches -12, 30 and -18 add up to 0, so the foot lies flat; a new rest angle on one joint
// must be made up on another.
void BuildLeg(const ModelKit& kit, SceneObject& hips, char side, float x) {
    // Thigh forward, shin back, a long foot: a digitigrade crouch.
    SceneObject& leg =
        ModelKit::Pivot(hips, R::Side("Leg", side).c_str(), {x, -0.1f, 0.0f}, {-12.0f, 0.0f, 0.0f});
    // Reaches from 0.09 above the hip joint, inside the pelvis, down to the knee at -0.9.
    kit.Part(leg, "Thigh", kit.sphere, kit.hide, {0.0f, -kThigh * 0.45f, 0.0f}, {0.38f, kThigh * 1.1f, 0.4f});
    SceneObject& shin =
        ModelKit::Pivot(leg, R::Side("Shin", side).c_str(), {0.0f, -kThigh, 0.0f}, {30.0f, 0.0f, 0.0f});
    kit.Part(shin, "Calf", kit.stick, kit.hide, {0.0f, -kShin * 0.5f, 0.0f}, {0.2f, kShin, 0.2f});
    // Sits at the shin's own origin, so it covers the joint however far the knee bends. The
    // shoulder and elbow balls do the same for the arm.
    kit.Part(shin, "Knee", kit.pebble, kit.hide, Vector3::Zero, Vector3::One * 0.22f);
    SceneObject& foot =
        ModelKit::Pivot(shin, R::Side("Foot", side).c_str(), {0.0f, -kShin, 0.0f}, {-18.0f, 0.0f, 0.0f});
    kit.Part(foot, "Sole", kit.box, kit.hide, {0.0f, -0.05f, 0.15f}, {0.2f, 0.1f, 0.45f});
    for (int i = -1; i <= 1; ++i)
        kit.Part(foot, "Claw", kit.cone, kit.claw, {i * 0.07f, -0.06f, 0.42f}, {0.05f, 0.14f, 0.05f},
                 {90.0f, 0.0f, 0.0f});
}

// Elbow and wrist are pitches added to the arm's own, which is -15 from upright once the hunch is
// taken off. The hand is returned so that the caller can hang something in it.
SceneObject& BuildArm(const ModelKit& kit, SceneObject& spine, char side, float x, float elbow, float wrist) {
    const float out = x < 0.0f ? -8.0f : 8.0f;
    // Turned back against the hunch so the arm hangs a little forward of straight down.
    SceneObject& arm =
        ModelKit::Pivot(spine, R::Side("Arm", side).c_str(), {x, 1.25f, 0.1f}, {-kHunch - 15.0f, 0.0f, out});
    kit.Part(arm, "Shoulder", kit.sphere, kit.hide, Vector3::Zero, Vector3::One * 0.36f);
    kit.Part(arm, "UpperArm", kit.sphere, kit.hide, {0.0f, -kUpperArm * 0.5f, 0.0f}, {0.2f, kUpperArm, 0.2f});
    SceneObject& forearm =
        ModelKit::Pivot(arm, R::Side("Forearm", side).c_str(), {0.0f, -kUpperArm, 0.0f}, {elbow, 0.0f, 0.0f});
    kit.Part(forearm, "Elbow", kit.pebble, kit.hide, Vector3::Zero, Vector3::One * 0.18f);
    kit.Part(forearm, "Lower", kit.stick, kit.hide, {0.0f, -kForearm * 0.5f, 0.0f}, {0.14f, kForearm, 0.14f});
    SceneObject& hand =
        ModelKit::Pivot(forearm, R::Side("Hand", side).c_str(), {0.0f, -kForearm, 0.0f}, {wrist, 0.0f, 0.0f});
    kit.Part(hand, "Palm", kit.sphere, kit.hide, {0.0f, -0.1f, 0.0f}, {0.14f, 0.26f, 0.24f});
    // The fingers stand side by side along Z and splay from the middle: the first, at z -0.09,
    // pitches 7.5 degrees and ends near -0.11. Its claw is at -0.09 x 1.2 = -0.108, which keeps it
    // on the fingertip.
    for (int i = 0; i < 4; ++i) {
        const float z = -0.09f + i * 0.06f;
        kit.Part(hand, "Finger", kit.stick, kit.hide, {0.0f, -0.36f, z}, {0.04f, 0.34f, 0.04f},
                 {(i - 1.5f) * -5.0f, 0.0f, 0.0f});
        kit.Part(hand, "Claw", kit.cone, kit.claw, {0.0f, -0.58f, z * 1.2f}, {0.045f, 0.12f, 0.045f},
                 {180.0f, 0.0f, 0.0f});
    }
    return hand;
}

// The pitches run 50 for the hunch, -20 for the neck and -25 for the head, which leaves the face 5
// degrees below level. A change to kHunch tips the head unless these change too.
void BuildHead(const ModelKit& kit, SceneObject& spine) {
    SceneObject& neck = ModelKit::Pivot(spine, "Neck", {0.0f, 1.45f, 0.15f}, {-20.0f, 0.0f, 0.0f});
    kit.Part(neck, "Throat", kit.sphere, kit.hide, {0.0f, 0.25f, 0.0f}, {0.3f, 0.6f, 0.3f});
    // Level again after the hunch and the neck.
    SceneObject& head = ModelKit::Pivot(neck, "Head", {0.0f, 0.5f, 0.0f}, {-25.0f, 0.0f, 0.0f});
    kit.Part(head, "Skull", kit.sphere, kit.bone, {0.0f, 0.1f, 0.15f}, {0.48f, 0.44f, 0.7f});
    kit.Part(head, "Snout", kit.box, kit.bone, {0.0f, 0.02f, 0.45f}, {0.26f, 0.18f, 0.4f},
             {8.0f, 0.0f, 0.0f});
    kit.Part(head, "Maw", kit.box, kit.shade, {0.0f, -0.07f, 0.35f}, {0.3f, 0.08f, 0.5f});
    for (float side : {-1.0f, 1.0f}) {
        kit.Part(head, "Socket", kit.sphere, kit.shade, {side * 0.14f, 0.17f, 0.36f}, {0.14f, 0.11f, 0.12f});
        // Reaches z 0.43, just past the socket's 0.42; any deeper and the dark ball would hide the
        // glow.
        kit.Part(head, "Eye", kit.pebble, kit.eyeGlow, {side * 0.14f, 0.17f, 0.405f}, Vector3::One * 0.05f);
        // Antlers sweep up, out and back, with two tines each.
        SceneObject& antler = ModelKit::Pivot(head, side < 0 ? "AntlerL" : "AntlerR",
                                              {side * 0.16f, 0.28f, 0.05f}, {-20.0f, 0.0f, side * -28.0f});
        kit.Part(antler, "Beam", kit.stick, kit.bone, {0.0f, 0.38f, 0.0f}, {0.07f, 0.76f, 0.07f});
        kit.Part(antler, "Tine", kit.stick, kit.bone, {side * 0.08f, 0.45f, 0.06f}, {0.045f, 0.3f, 0.045f},
                 {25.0f, 0.0f, side * -40.0f});
        kit.Part(antler, "Tine", kit.stick, kit.bone, {side * -0.06f, 0.62f, -0.04f}, {0.04f, 0.26f, 0.04f},
                 {-20.0f, 0.0f, side * 35.0f});
    }
    // Hinged at the back of the mouth with the jaw running forward from it, so a positive pitch
    // opens it. The lower teeth are its children and drop with it.
    SceneObject& jaw = ModelKit::Pivot(head, "Jaw", {0.0f, -0.06f, 0.1f});
    kit.Part(jaw, "Mandible", kit.box, kit.bone, {0.0f, -0.06f, 0.28f}, {0.3f, 0.08f, 0.52f});
    for (int i = 0; i < 4; ++i)
        for (float side : {-1.0f, 1.0f})
            kit.Part(jaw, "Tooth", kit.cone, kit.bone, {side * 0.11f, 0.0f, 0.2f + i * 0.1f},
                     {0.04f, 0.09f, 0.04f});
}

void BuildBody(const ModelKit& kit, SceneObject& root) {
    SceneObject& hips = ModelKit::Pivot(root, "Hips", {0.0f, kHipHeight, 0.0f});
    kit.Part(hips, "Pelvis", kit.sphere, kit.hide, Vector3::Zero, {0.75f, 0.5f, 0.55f});
    BuildLeg(kit, hips, 'L', -0.3f);
    BuildLeg(kit, hips, 'R', 0.3f);

    SceneObject& spine = ModelKit::Pivot(hips, "Spine", {0.0f, 0.15f, 0.0f}, {kHunch, 0.0f, 0.0f});
    kit.Part(spine, "Torso", kit.sphere, kit.hide, {0.0f, 0.8f, 0.0f}, {1.0f, 1.75f, 0.8f});
    kit.Part(spine, "Hump", kit.sphere, kit.hide, {0.0f, 1.2f, -0.2f}, {0.85f, 0.75f, 0.6f});
    // The third spike is set 0.08 further back because the hump bulges most near its height and
    // would cover much of it.
    for (int i = 0; i < 4; ++i)
        kit.Part(spine, "Ridge", kit.cone, kit.bone,
                 {0.0f, 0.55f + i * 0.28f, -0.42f - (i == 2 ? 0.08f : 0.0f)}, {0.1f, 0.26f, 0.1f},
                 {-90.0f, 0.0f, 0.0f});
    BuildHead(kit, spine);
    BuildArm(kit, spine, 'L', -0.55f, -25.0f, 0.0f);
    // The lamp is held out in front, the wrist bent down over its handle; the lamp turns back against
    // the arm to hang straight down.
    constexpr float kLampElbow = -65.0f, kLampWrist = 50.0f;
    // Bends the right arm much more than the left: -15 - 65 = -80 brings the forearm almost level,
    // holding the lamp well forward of the body.
    SceneObject& hand = BuildArm(kit, spine, 'R', 0.55f, kLampElbow, kLampWrist);
    SceneObject& lamp = LanternModel::Build(hand, {0.0f, -0.3f, 0.0f}, 1.5f);
    // Adds up the pitches from spine to hand: 50 - 65 - 65 + 50 = -30. The lamp is then turned by
    // +30 to cancel them, and its roll of -8 offsets the arm's outward 8. The hunch drops out of
    // the sum, since the arm already turns back by it.
    const float armPitch = kHunch - (kHunch + 15.0f) + kLampElbow + kLampWrist;
    lamp.GetTransform().SetLocalEulerAngles({-armPitch, 0.0f, -8.0f});
}

// Needs the finished body, lamp included, because the clips address its joints by path. Values are
// changes from the built pose: the hips are built at 1.9, yet their height keys start at 0.
void AddClips(SceneObject& root) {
    ClipSet clips(root.GetTransform());
    const float walk = 1.4f;
    // Extra knee bend through one stride. It starts and ends at 0 so that the loop closes without
    // a jerk, and it stays positive because a negative value would straighten the knee instead of
    // folding it. The right shin uses the same curve half a cycle later.
    const std::vector<float> knee{0, 8, 0, 0, 6, 30, 40, 18, 0};
    // The legs swing by opposite amounts, -22 and 22, and each arm opposes the leg on its own
    // side. The right arm moves by 7 against the left's 18, which keeps the lamp fairly steady.
    // The two footstep calls are 0.7 s apart in the clip's own time, half a stride.
    clips.Add("Walk", walk, true,
              {ClipSet::Wave(R::kHips, P::LocalPositionY, walk, 0.06f, 0.25f, 0.0f, 2),
               ClipSet::Wave(R::kHips, P::LocalEulerZ, walk, 4.0f),
               ClipSet::Wave(R::kHips, P::LocalEulerY, walk, 5.0f, 0.25f),
               ClipSet::Wave(R::kSpine, P::LocalEulerX, walk, 3.0f, 0.0f, 0.0f, 2),
               ClipSet::Wave(R::kSpine, P::LocalEulerZ, walk, -3.0f),
               ClipSet::Wave(R::kNeck, P::LocalEulerX, walk, 4.0f, 0.5f, 0.0f, 2),
               ClipSet::Wave(R::kHead, P::LocalEulerY, walk, 6.0f, 0.25f),
               ClipSet::Wave(R::Leg('L'), P::LocalEulerX, walk, -22.0f, 0.25f),
               ClipSet::Wave(R::Leg('R'), P::LocalEulerX, walk, 22.0f, 0.25f),
               ClipSet::Cycle(R::Shin('L'), P::LocalEulerX, walk, knee),
               ClipSet::Cycle(R::Shin('R'), P::LocalEulerX, walk, knee, 0.5f),
               ClipSet::Wave(R::Foot('L'), P::LocalEulerX, walk, 10.0f, 0.0f),
               ClipSet::Wave(R::Foot('R'), P::LocalEulerX, walk, 10.0f, 0.5f),
               ClipSet::Wave(R::Arm('L'), P::LocalEulerX, walk, 18.0f, 0.25f),
               ClipSet::Wave(R::Forearm('L'), P::LocalEulerX, walk, -10.0f, 0.25f),
               ClipSet::Wave(R::Arm('R'), P::LocalEulerX, walk, -7.0f, 0.25f),
               // The lamp swings behind the arm's motion.
               ClipSet::Wave(kLamp, P::LocalEulerX, walk, 12.0f, 0.5f),
               ClipSet::Wave(kLamp, P::LocalEulerZ, walk, 6.0f, 0.4f),
               {R::kJaw, P::LocalEulerX, {{0.0f, 0.0f}, {0.5f, 6.0f}, {0.9f, 0.0f}, {walk, 0.0f}}}},
              {ClipSet::Call(0.0f, "PlayFootSteps"), ClipSet::Call(walk * 0.5f, "PlayFootSteps")});
    const float idle = 4.0f;
    // A slow look round: the head turns to 25, holds from 1.2 to 2.0 s, then crosses to -20, and
    // the jaw opens as that second turn begins. The hand-keyed tracks return to 0 at the end so
    // that the loop has no jump.
    clips.Add(
        "Idle", idle, true,
        {ClipSet::Wave(R::kSpine, P::LocalEulerX, idle, 2.0f, 0.0f, 0.0f, 2),
         ClipSet::Wave(R::kHips, P::LocalPositionY, idle, 0.02f, 0.25f, 0.0f, 2),
         {R::kHead,
          P::LocalEulerY,
          {{0.0f, 0.0f}, {1.2f, 25.0f}, {2.0f, 25.0f}, {3.0f, -20.0f}, {idle, 0.0f}}},
         {R::kHead, P::LocalEulerZ, {{0.0f, 0.0f}, {1.4f, -10.0f}, {2.6f, 6.0f}, {idle, 0.0f}}},
         {R::kJaw, P::LocalEulerX, {{0.0f, 0.0f}, {2.0f, 0.0f}, {2.3f, 14.0f}, {2.9f, 0.0f}, {idle, 0.0f}}},
         ClipSet::Wave(R::Arm('L'), P::LocalEulerZ, idle, -2.0f),
         ClipSet::Wave(kLamp, P::LocalEulerX, idle, 3.0f, 0.0f, 0.0f, 2)});
    // Rears back with its arms thrown wide, drops to its knees and keels over onto its side.
    const float die = 3.0f;
    // The stages overlap by design of the key times: the spine is thrown back by 0.5 s, hips and
    // legs fold together from 0.8 to 1.6 s, and the roll onto the side starts at 1.7 s, once the
    // creature is down. The roll overshoots to 72, rebounds to 68 and settles at 70. The hips end
    // at 1.9 - 1.4 = 0.5, so the body lies low; the leg bends must keep pace with that drop or the
    // feet would go through the ground.
    clips.Add(
        "Die", die, false,
        {{R::kSpine,
          P::LocalEulerX,
          {{0.0f, 0.0f}, {0.5f, -35.0f}, {0.8f, -30.0f}, {1.6f, 15.0f}, {2.6f, 10.0f}}},
         {R::kNeck, P::LocalEulerX, {{0.0f, 0.0f}, {0.5f, -30.0f}, {0.9f, -30.0f}, {1.6f, 10.0f}}},
         {R::kHead, P::LocalEulerX, {{0.0f, 0.0f}, {0.5f, -20.0f}, {1.6f, 15.0f}}},
         {R::kHead, P::LocalEulerZ, {{0.0f, 0.0f}, {1.6f, 0.0f}, {2.6f, 25.0f}}},
         {R::kJaw, P::LocalEulerX, {{0.0f, 0.0f}, {0.4f, 40.0f}, {1.4f, 35.0f}, {2.4f, 20.0f}}},
         {R::Arm('L'), P::LocalEulerZ, {{0.0f, 0.0f}, {0.5f, -45.0f}, {1.0f, -40.0f}, {1.7f, -10.0f}}},
         {R::Arm('R'), P::LocalEulerZ, {{0.0f, 0.0f}, {0.5f, 45.0f}, {1.0f, 40.0f}, {1.7f, 10.0f}}},
         {R::Arm('L'), P::LocalEulerX, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.7f, 40.0f}}},
         {R::Arm('R'), P::LocalEulerX, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.7f, 30.0f}}},
         {R::kHips, P::LocalPositionY, {{0.0f, 0.0f}, {0.8f, 0.0f}, {1.6f, -1.0f}, {2.6f, -1.4f}}},
         {R::kHips, P::LocalEulerX, {{0.0f, 0.0f}, {0.8f, -5.0f}, {1.6f, 25.0f}}},
         {R::kHips, P::LocalEulerZ, {{0.0f, 0.0f}, {1.7f, 0.0f}, {2.6f, 72.0f}, {2.8f, 68.0f}, {die, 70.0f}}},
         {R::Leg('L'), P::LocalEulerX, {{0.0f, 0.0f}, {0.8f, 0.0f}, {1.6f, -70.0f}}},
         {R::Leg('R'), P::LocalEulerX, {{0.0f, 0.0f}, {0.8f, 0.0f}, {1.6f, -65.0f}}},
         {R::Shin('L'), P::LocalEulerX, {{0.0f, 0.0f}, {0.8f, 0.0f}, {1.6f, 100.0f}}},
         {R::Shin('R'), P::LocalEulerX, {{0.0f, 0.0f}, {0.8f, 0.0f}, {1.6f, 95.0f}}},
         {kLamp,
          P::LocalEulerX,
          {{0.0f, 0.0f}, {0.5f, -25.0f}, {1.2f, 20.0f}, {1.8f, -10.0f}, {2.6f, 0.0f}}}});
    Animator& animator = root.AddComponent<Animator>();
    // The Walk state gets the inverse of kWalkDrive, so a drive of 2 would give 0.5; the constant
    // must not be zero. The other clips get 1.
    for (const auto& clip : clips.Build())
        animator.AddState(clip->Name(), clip,
                          clip->Name() == "Walk" ? 1.0f / WickmawModel::kWalkDrive : 1.0f);
    // The one transition set up here: nothing in this function links Walk with Idle, or leads out
    // of Die again.
    AnimatorTransition dying;
    dying.to = "Die";
    dying.conditions = {{AnimatorConditionMode::If, "Die"}};
    dying.duration = 0.2f;
    animator.AddTransition(std::move(dying));
}
} // namespace

// The body comes first so that the joints exist when the clips are made. The lantern has its
// glowing glass but no point light yet, since AddFlameLight is not called here.
SceneObject& WickmawModel::Build(Scene& scene, Transform* parent) {
    const ModelKit& kit = scene.GetEngine().Assets().Get<ModelKit>();
    SceneObject& root = scene.CreateObject("Wickmaw", parent);
    BuildBody(kit, root);
    AddClips(root);
    return root;
}
