/*
 * Builds the humanoid as a tree of joint pivots with primitive shapes hung on them, then writes
 * its clips in code and wires them into an Animator. The body has to come first, since the clips
 * address its joints by path. Key values are offsets from the built pose, so turning or moving a
 * joint there shifts the clips that use it. Triggers choose the Animator's state, and the walk,
 * run and attack clips call back by function name at set times.
 */
#include "models/HumanoidModel.h"

#include "models/ClipSet.h"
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

// Has to agree with the leg: 1.02 less 0.04 to the leg's pivot, 0.48 and 0.46 puts the ankle at
// 0.04, and the foot box then spans -0.01 to 0.04. If a thigh or shin gets longer, raise this by
// the same amount or the feet sink into the ground.
constexpr float kHipHeight = 1.02f;
constexpr float kThigh = 0.48f;
constexpr float kShin = 0.46f;
constexpr float kUpperArm = 0.44f;
constexpr float kForearm = 0.46f;

// Each pivot sits at a joint with its stick centred half a length below, so turning "Leg" bends at
// the hip and carries the shin along, while "Shin" bends at the knee. A negative X turn swings a
// limb forward, towards +Z.
void BuildLeg(const ModelKit& kit, SceneObject& hips, char side, float x) {
    SceneObject& leg = ModelKit::Pivot(hips, R::Side("Leg", side).c_str(), {x, -0.04f, 0.0f});
    kit.Part(leg, "Thigh", kit.stick, kit.skin, {0.0f, -kThigh * 0.5f, 0.0f}, {0.09f, kThigh, 0.09f});
    kit.Part(leg, "Knee", kit.pebble, kit.skin, {0.0f, -kThigh, 0.0f}, Vector3::One * 0.095f);
    SceneObject& shin = ModelKit::Pivot(leg, R::Side("Shin", side).c_str(), {0.0f, -kThigh, 0.0f});
    kit.Part(shin, "Calf", kit.stick, kit.skin, {0.0f, -kShin * 0.5f, 0.0f}, {0.075f, kShin, 0.075f});
    kit.Part(shin, "Foot", kit.box, kit.skin, {0.0f, -kShin - 0.025f, 0.06f}, {0.085f, 0.05f, 0.22f});
}

void BuildArm(const ModelKit& kit, SceneObject& spine, char side, float x) {
    // A positive Z turn moves a hanging limb towards +X, so the sign follows the side and both
    // arms lean away from the body.
    const float out = x < 0.0f ? -6.0f : 6.0f;
    SceneObject& arm =
        ModelKit::Pivot(spine, R::Side("Arm", side).c_str(), {x, 0.5f, 0.0f}, {0.0f, 0.0f, out});
    kit.Part(arm, "Shoulder", kit.pebble, kit.skin, Vector3::Zero, Vector3::One * 0.1f);
    kit.Part(arm, "UpperArm", kit.stick, kit.skin, {0.0f, -kUpperArm * 0.5f, 0.0f},
             {0.065f, kUpperArm, 0.065f});
    kit.Part(arm, "Elbow", kit.pebble, kit.skin, {0.0f, -kUpperArm, 0.0f}, Vector3::One * 0.07f);
    // The forearm keys add to this resting bend: the 8 degrees in "Scream" leave -2, an almost
    // straight arm.
    SceneObject& forearm = ModelKit::Pivot(arm, R::Side("Forearm", side).c_str(), {0.0f, -kUpperArm, 0.0f},
                                           {-10.0f, 0.0f, 0.0f});
    kit.Part(forearm, "Lower", kit.stick, kit.skin, {0.0f, -kForearm * 0.5f, 0.0f},
             {0.055f, kForearm, 0.055f});
    SceneObject& hand = ModelKit::Pivot(forearm, R::Side("Hand", side).c_str(), {0.0f, -kForearm, 0.0f});
    kit.Part(hand, "Palm", kit.box, kit.skin, {0.0f, -0.05f, 0.0f}, {0.03f, 0.1f, 0.07f});
    // Long fingers ending in dark nails.
    for (int i = -1; i <= 1; ++i) {
        // The outer fingers tilt so that their tips spread: the one at 0.024 ends near 0.032, and
        // its nail is centred at 0.03.
        kit.Part(hand, "Finger", kit.stick, kit.skin, {0.0f, -0.17f, i * 0.024f}, {0.014f, 0.15f, 0.014f},
                 {i * -6.0f, 0.0f, 0.0f});
        kit.Part(hand, "Nail", kit.cone, kit.claw, {0.0f, -0.255f, i * 0.03f}, {0.016f, 0.035f, 0.016f},
                 {180.0f, 0.0f, 0.0f});
    }
}

// Neck, head and jaw are nested, so tipping the neck back carries the rest. The dark mouth belongs
// to the head, not the jaw, and stays in place when the chin drops.
void BuildHead(const ModelKit& kit, SceneObject& spine) {
    SceneObject& neck = ModelKit::Pivot(spine, "Neck", {0.0f, 0.56f, 0.01f}, {10.0f, 0.0f, 0.0f});
    kit.Part(neck, "Throat", kit.stick, kit.skin, {0.0f, 0.06f, 0.0f}, {0.065f, 0.15f, 0.065f});
    SceneObject& head = ModelKit::Pivot(neck, "Head", {0.0f, 0.13f, 0.0f});
    kit.Part(head, "Skull", kit.sphere, kit.skin, {0.0f, 0.13f, 0.0f}, {0.19f, 0.27f, 0.22f});
    kit.Part(head, "Mouth", kit.sphere, kit.shade, {0.0f, 0.04f, 0.05f}, {0.12f, 0.1f, 0.12f});
    for (float side : {-1.0f, 1.0f}) {
        kit.Part(head, "Socket", kit.sphere, kit.shade, {side * 0.045f, 0.15f, 0.085f},
                 {0.06f, 0.05f, 0.05f});
        kit.Part(head, "Eye", kit.pebble, kit.eyeGlow, {side * 0.045f, 0.15f, 0.102f}, Vector3::One * 0.018f);
    }
    SceneObject& jaw = ModelKit::Pivot(head, "Jaw", {0.0f, 0.05f, 0.02f});
    kit.Part(jaw, "Chin", kit.sphere, kit.skin, {0.0f, -0.03f, 0.03f}, {0.12f, 0.07f, 0.13f});
}

// The legs hang from the hips, the head and arms from the spine, so the stoop and the spine keys
// tilt the upper body without moving the legs.
void BuildBody(const ModelKit& kit, SceneObject& root) {
    SceneObject& hips = ModelKit::Pivot(root, "Hips", {0.0f, kHipHeight, 0.0f});
    kit.Part(hips, "Pelvis", kit.box, kit.rag, Vector3::Zero, {0.30f, 0.14f, 0.17f});
    kit.Part(hips, "LoinRag", kit.box, kit.rag, {0.0f, -0.13f, 0.08f}, {0.24f, 0.24f, 0.02f},
             {-6.0f, 0.0f, 0.0f});
    BuildLeg(kit, hips, 'L', -0.1f);
    BuildLeg(kit, hips, 'R', 0.1f);

    // A slight stoop.
    SceneObject& spine = ModelKit::Pivot(hips, "Spine", {0.0f, 0.06f, 0.0f}, {8.0f, 0.0f, 0.0f});
    kit.Part(spine, "Waist", kit.sphere, kit.skin, {0.0f, 0.08f, 0.0f}, {0.22f, 0.26f, 0.14f});
    kit.Part(spine, "Chest", kit.sphere, kit.skin, {0.0f, 0.34f, 0.0f}, {0.36f, 0.44f, 0.21f});
    for (int i = 0; i < 3; ++i)
        kit.Part(spine, "Rib", kit.box, kit.claw, {0.0f, 0.26f + i * 0.06f, 0.098f},
                 {0.24f - i * 0.02f, 0.01f, 0.01f});
    kit.Part(spine, "Collar", kit.box, kit.skin, {0.0f, 0.5f, 0.0f}, {0.42f, 0.05f, 0.08f});
    BuildHead(kit, spine);
    BuildArm(kit, spine, 'L', -0.2f);
    BuildArm(kit, spine, 'R', 0.2f);
}

// Knee bends through a stride from the foot landing in front: loading, push-off, the swing through.
const std::vector<float> kWalkKnee{5, 15, 5, 5, 10, 40, 55, 25, 5};
// Both lists end on the value they start with, so the knee does not jump when the loop restarts.
// Running folds it to 95 degrees, walking to 55.
const std::vector<float> kRunKnee{10, 30, 20, 20, 30, 80, 95, 40, 10};

// Legs and arms mirror left and right by opposite signs, and the right knee's curve is shifted by
// half a cycle, so one list of angles serves both. Each arm swings against the leg on its own
// side. A final argument of 2 repeats a wave twice per stride, once for each step.
void AddGaits(ClipSet& clips) {
    // The left foot lands at 0 s and the right at 0.6 s, where the footstep calls sit. Waves, knee
    // curves and calls all derive from this length, so changing it keeps them together.
    const float walk = 1.2f;
    clips.Add("Walk", walk, true,
              {ClipSet::Wave(R::kHips, P::LocalPositionY, walk, 0.025f, 0.25f, 0.0f, 2),
               ClipSet::Wave(R::kHips, P::LocalEulerY, walk, 4.0f, 0.25f),
               ClipSet::Wave(R::kHips, P::LocalEulerZ, walk, 2.0f),
               ClipSet::Wave(R::kSpine, P::LocalEulerX, walk, 2.0f, 0.0f, 0.0f, 2),
               ClipSet::Wave(R::kHead, P::LocalEulerY, walk, -3.0f, 0.25f),
               ClipSet::Wave(R::Leg('L'), P::LocalEulerX, walk, -28.0f, 0.25f),
               ClipSet::Wave(R::Leg('R'), P::LocalEulerX, walk, 28.0f, 0.25f),
               ClipSet::Cycle(R::Shin('L'), P::LocalEulerX, walk, kWalkKnee),
               ClipSet::Cycle(R::Shin('R'), P::LocalEulerX, walk, kWalkKnee, 0.5f),
               ClipSet::Wave(R::Arm('L'), P::LocalEulerX, walk, 18.0f, 0.25f),
               ClipSet::Wave(R::Arm('R'), P::LocalEulerX, walk, -18.0f, 0.25f),
               ClipSet::Wave(R::Forearm('L'), P::LocalEulerX, walk, 8.0f, 0.25f, -8.0f),
               ClipSet::Wave(R::Forearm('R'), P::LocalEulerX, walk, -8.0f, 0.25f, -8.0f)},
              {ClipSet::Call(0.0f, "PlayFootSteps"), ClipSet::Call(walk * 0.5f, "PlayFootSteps")});
    // Here constant offsets hold a pose under the waves: the spine leans 18 degrees forward, the
    // head tips back 12 to offset part of that, and the forearm keys stay between -60 and -40.
    const float run = 0.7f;
    clips.Add("Run", run, true,
              {ClipSet::Wave(R::kHips, P::LocalPositionY, run, 0.05f, 0.25f, -0.04f, 2),
               ClipSet::Wave(R::kHips, P::LocalEulerY, run, 6.0f, 0.25f),
               ClipSet::Wave(R::kSpine, P::LocalEulerX, run, 3.0f, 0.0f, 18.0f, 2),
               ClipSet::Wave(R::kHead, P::LocalEulerX, run, 2.0f, 0.5f, -12.0f, 2),
               ClipSet::Wave(R::Leg('L'), P::LocalEulerX, run, -45.0f, 0.25f, -5.0f),
               ClipSet::Wave(R::Leg('R'), P::LocalEulerX, run, 45.0f, 0.25f, -5.0f),
               ClipSet::Cycle(R::Shin('L'), P::LocalEulerX, run, kRunKnee),
               ClipSet::Cycle(R::Shin('R'), P::LocalEulerX, run, kRunKnee, 0.5f),
               ClipSet::Wave(R::Arm('L'), P::LocalEulerX, run, 40.0f, 0.25f, -10.0f),
               ClipSet::Wave(R::Arm('R'), P::LocalEulerX, run, -40.0f, 0.25f, -10.0f),
               ClipSet::Wave(R::Forearm('L'), P::LocalEulerX, run, 10.0f, 0.25f, -50.0f),
               ClipSet::Wave(R::Forearm('R'), P::LocalEulerX, run, -10.0f, 0.25f, -50.0f)},
              {ClipSet::Call(0.0f, "PlayFootSteps"), ClipSet::Call(run * 0.5f, "PlayFootSteps")});
}

// Attack and Scream start and end at offsets of 0, back in the built pose. "Die" does not: its
// tracks end away from 0 and leave the figure on its back, the hips lowered by 0.9 from 1.02 to
// 0.12.
void AddActions(ClipSet& clips) {
    // The head's key times below are written out up to 3.2, so they have to change along with this
    // length for the loop to close.
    const float idle = 3.2f;
    clips.Add("Idle", idle, true,
              {ClipSet::Wave(R::kSpine, P::LocalEulerX, idle, 1.5f, 0.0f, 0.0f, 2),
               ClipSet::Wave(R::kHips, P::LocalPositionY, idle, 0.008f, 0.25f, 0.0f, 2),
               {R::kHead,
                P::LocalEulerY,
                {{0.0f, 0.0f}, {1.0f, 15.0f}, {1.6f, 15.0f}, {2.4f, -8.0f}, {3.2f, 0.0f}}},
               {R::kHead, P::LocalEulerZ, {{0.0f, 0.0f}, {1.2f, 8.0f}, {2.2f, 8.0f}, {3.2f, 0.0f}}},
               ClipSet::Wave(R::Arm('L'), P::LocalEulerZ, idle, -2.0f),
               ClipSet::Wave(R::Arm('R'), P::LocalEulerZ, idle, 2.0f),
               ClipSet::Wave(R::Forearm('L'), P::LocalEulerX, idle, 3.0f, 0.25f),
               ClipSet::Wave(R::Forearm('R'), P::LocalEulerX, idle, 3.0f, 0.75f)});
    // Right arm up overhead, then down across whatever is in front; the hit lands at 0.62 s.
    const float hit = 0.62f;
    // The right arm falls from -170 to -30 degrees between 0.48 s and the hit. All tracks but the
    // jaw's have a key at `hit`, as does the "KillPlayer" call, so pose and blow move together.
    // Keep it between 0.48 and 1.0, or the keys fall out of order.
    clips.Add("Attack", 1.0f, false,
              {{R::Arm('R'),
                P::LocalEulerX,
                {{0.0f, 0.0f}, {0.35f, -165.0f}, {0.48f, -170.0f}, {hit, -30.0f}, {1.0f, 0.0f}}},
               {R::Arm('L'), P::LocalEulerX, {{0.0f, 0.0f}, {0.35f, -60.0f}, {hit, -80.0f}, {1.0f, 0.0f}}},
               {R::Forearm('R'), P::LocalEulerX, {{0.0f, 0.0f}, {0.35f, -60.0f}, {hit, 5.0f}, {1.0f, 0.0f}}},
               {R::kSpine, P::LocalEulerX, {{0.0f, 0.0f}, {0.35f, -10.0f}, {hit, 30.0f}, {1.0f, 0.0f}}},
               {R::kHips, P::LocalPositionZ, {{0.0f, 0.0f}, {hit, 0.15f}, {1.0f, 0.0f}}},
               {R::kHead, P::LocalEulerX, {{0.0f, 0.0f}, {0.35f, -10.0f}, {hit, 10.0f}, {1.0f, 0.0f}}},
               {R::kJaw, P::LocalEulerX, {{0.0f, 0.0f}, {0.5f, 25.0f}, {0.8f, 0.0f}}}},
              {ClipSet::Call(hit, "KillPlayer")});
    // The pose is reached by 0.4 s, held until 2.5 s and released at the end, so this length must
    // stay above 2.5. The head and hand waves run 10 and 12 whole cycles across it, trembling over
    // the held pose and ending where they began.
    const float scream = 2.9f;
    clips.Add("Scream", scream, false,
              {{R::kNeck, P::LocalEulerX, {{0.0f, 0.0f}, {0.35f, -40.0f}, {2.5f, -36.0f}, {scream, 0.0f}}},
               {R::kHead, P::LocalEulerX, {{0.0f, 0.0f}, {0.35f, -15.0f}, {2.5f, -15.0f}, {scream, 0.0f}}},
               ClipSet::Wave(R::kHead, P::LocalEulerY, scream, 3.0f, 0.0f, 0.0f, 10),
               {R::kJaw, P::LocalEulerX, {{0.0f, 0.0f}, {0.3f, 35.0f}, {2.5f, 32.0f}, {scream, 0.0f}}},
               {R::kSpine, P::LocalEulerX, {{0.0f, 0.0f}, {0.35f, -15.0f}, {2.5f, -12.0f}, {scream, 0.0f}}},
               {R::Arm('L'), P::LocalEulerZ, {{0.0f, 0.0f}, {0.4f, -75.0f}, {2.5f, -70.0f}, {scream, 0.0f}}},
               {R::Arm('R'), P::LocalEulerZ, {{0.0f, 0.0f}, {0.4f, 75.0f}, {2.5f, 70.0f}, {scream, 0.0f}}},
               {R::Arm('L'), P::LocalEulerX, {{0.0f, 0.0f}, {0.4f, -20.0f}, {2.5f, -20.0f}, {scream, 0.0f}}},
               {R::Arm('R'), P::LocalEulerX, {{0.0f, 0.0f}, {0.4f, -20.0f}, {2.5f, -20.0f}, {scream, 0.0f}}},
               {R::Forearm('L'), P::LocalEulerX, {{0.0f, 0.0f}, {0.4f, 8.0f}, {2.5f, 8.0f}, {scream, 0.0f}}},
               {R::Forearm('R'), P::LocalEulerX, {{0.0f, 0.0f}, {0.4f, 8.0f}, {2.5f, 8.0f}, {scream, 0.0f}}},
               ClipSet::Wave(R::Hand('L'), P::LocalEulerZ, scream, 8.0f, 0.0f, 0.0f, 12),
               ClipSet::Wave(R::Hand('R'), P::LocalEulerZ, scream, -8.0f, 0.0f, 0.0f, 12),
               {R::kHips, P::LocalPositionY, {{0.0f, 0.0f}, {0.35f, -0.03f}, {2.5f, -0.03f}, {scream, 0.0f}}},
               {R::Leg('L'), P::LocalEulerZ, {{0.0f, 0.0f}, {0.35f, -4.0f}, {2.5f, -4.0f}, {scream, 0.0f}}},
               {R::Leg('R'), P::LocalEulerZ, {{0.0f, 0.0f}, {0.35f, 4.0f}, {2.5f, 4.0f}, {scream, 0.0f}}}});
    // Recoils, then topples backwards onto the ground, arms flung out.
    clips.Add("Die", 1.8f, false,
              {{R::kHips, P::LocalEulerX, {{0.0f, 0.0f}, {0.3f, 6.0f}, {1.2f, -84.0f}, {1.8f, -84.0f}}},
               {R::kHips,
                P::LocalPositionY,
                {{0.0f, 0.0f}, {0.3f, -0.05f}, {1.2f, -0.9f}, {1.4f, -0.86f}, {1.8f, -0.9f}}},
               {R::kHips, P::LocalPositionZ, {{0.0f, 0.0f}, {1.2f, -0.35f}}},
               {R::kSpine, P::LocalEulerX, {{0.0f, 0.0f}, {0.3f, -15.0f}, {1.2f, -12.0f}}},
               {R::kHead, P::LocalEulerX, {{0.0f, 0.0f}, {0.3f, -20.0f}, {1.3f, 5.0f}}},
               {R::kHead, P::LocalEulerY, {{0.0f, 0.0f}, {1.3f, 0.0f}, {1.6f, 35.0f}}},
               {R::kJaw, P::LocalEulerX, {{0.0f, 0.0f}, {0.3f, 20.0f}, {1.8f, 18.0f}}},
               {R::Arm('L'), P::LocalEulerZ, {{0.0f, 0.0f}, {0.3f, -30.0f}, {1.2f, -65.0f}}},
               {R::Arm('R'), P::LocalEulerZ, {{0.0f, 0.0f}, {0.3f, 30.0f}, {1.2f, 55.0f}}},
               {R::Arm('R'), P::LocalEulerX, {{0.0f, 0.0f}, {1.2f, -25.0f}}},
               {R::Leg('L'), P::LocalEulerX, {{0.0f, 0.0f}, {0.3f, -10.0f}, {1.2f, -5.0f}}},
               {R::Leg('R'), P::LocalEulerZ, {{0.0f, 0.0f}, {1.2f, 8.0f}}},
               {R::Shin('L'), P::LocalEulerX, {{0.0f, 0.0f}, {0.3f, 35.0f}, {1.2f, 20.0f}}},
               {R::Shin('R'), P::LocalEulerX, {{0.0f, 0.0f}, {0.3f, 25.0f}, {1.2f, 5.0f}}}});
}

void AddAnimator(SceneObject& root) {
    ClipSet clips(root.GetTransform());
    AddActions(clips);
    AddGaits(clips);
    Animator& animator = root.AddComponent<Animator>();
    struct State {
        const char* name;
        const char* trigger;
        float drive;
    };
    // Each row ties a name, shared by clip and state, to the trigger that enters the state and the
    // Animator speed in use while it plays.
    const State states[] = {{"Idle", "isIdle", 1.0f},
                            {"Walk", "isWalking", HumanoidModel::kWalkDrive},
                            {"Run", "isChasing", HumanoidModel::kRunDrive},
                            {"Attack", "isAttacking", HumanoidModel::kAttackDrive},
                            {"Scream", "isDamaged", HumanoidModel::kScreamDrive},
                            {"Die", "Die", 1.0f}};
    const auto built = clips.Build();
    // Names must match exactly: a row without a clip would get no state, yet the next loop would
    // still add a transition to it. The speed cancels the drive: walking at 0.47 gets 1 / 0.47,
    // about 2.13, so the 1.2 s stride still takes 1.2 s.
    for (const State& state : states)
        for (const auto& clip : built)
            if (clip->Name() == state.name) animator.AddState(state.name, clip, 1.0f / state.drive);
    // No source state is set, so a trigger can interrupt whichever state is playing.
    for (const State& state : states) {
        AnimatorTransition t;
        t.to = state.name;
        t.conditions = {{AnimatorConditionMode::If, state.trigger}};
        t.duration = 0.2f;
        animator.AddTransition(std::move(t));
    }
}
} // namespace

SceneObject& HumanoidModel::Build(Scene& scene, Transform* parent) {
    const ModelKit& kit = scene.GetEngine().Assets().Get<ModelKit>();
    SceneObject& root = scene.CreateObject("Humanoid", parent);
    BuildBody(kit, root);
    AddAnimator(root);
    return root;
}
