/*
 * Builds the rifle's parts under a single joint, "Pose", and gives the root an Animator that moves
 * that joint and the bolt. Build puts up the stock, action and scope, turns their shadows off,
 * then adds the clips as states and the transitions between them. The clips find joints by path
 * ("Pose", "Pose/Bolt") and the transitions find states by clip name, so these strings must change
 * together. Game code steers it through the Animator's parameters.
 */
#include "models/RifleModel.h"

#include "models/ClipSet.h"
#include "models/ModelKit.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {
using P = AnimatedProperty;
using Mode = AnimatorConditionMode;

// The scope's axis above the origin: the zoom raises it onto the eye's line.
constexpr float kScopeAxis = 0.075f;

void BuildStock(const ModelKit& kit, SceneObject& pose) {
    SceneObject& stock = ModelKit::Pivot(pose, "Stock", {0.0f, 0.0f, 0.0f});
    kit.Part(stock, "Forend", kit.box, kit.walnut, {0.0f, -0.035f, 0.27f}, {0.056f, 0.05f, 0.30f});
    kit.Part(stock, "Grip", kit.box, kit.walnut, {0.0f, -0.065f, -0.11f}, {0.044f, 0.10f, 0.08f},
             {-18.0f, 0.0f, 0.0f});
    kit.Part(stock, "Wrist", kit.box, kit.walnut, {0.0f, -0.02f, -0.10f}, {0.046f, 0.06f, 0.12f});
    kit.Part(stock, "Butt", kit.box, kit.walnut, {0.0f, -0.045f, -0.245f}, {0.05f, 0.13f, 0.23f},
             {4.0f, 0.0f, 0.0f});
    kit.Part(stock, "Comb", kit.box, kit.walnut, {0.0f, 0.03f, -0.23f}, {0.046f, 0.035f, 0.15f});
    // Shares the butt's 4 degree pitch, so the pad stays square to the wood it caps.
    kit.Part(stock, "ButtPad", kit.box, kit.shade, {0.0f, -0.047f, -0.365f}, {0.054f, 0.135f, 0.016f},
             {4.0f, 0.0f, 0.0f});
}

// Barrel, brake and muzzle point share one axis at y 0.012. The barrel leaves the receiver's front
// at z 0.18 and ends at 0.74, flush with the brake, and the muzzle point lies 0.005 beyond, clear
// of the metal.
void BuildAction(const ModelKit& kit, SceneObject& pose) {
    kit.Part(pose, "Receiver", kit.box, kit.gunmetal, {0.0f, 0.005f, 0.05f}, {0.05f, 0.065f, 0.26f});
    kit.Part(pose, "Barrel", kit.cylinder, kit.gunmetal, {0.0f, 0.012f, 0.46f}, {0.026f, 0.56f, 0.026f},
             {90.0f, 0.0f, 0.0f});
    kit.Part(pose, "MuzzleBrake", kit.cylinder, kit.gunmetal, {0.0f, 0.012f, 0.71f}, {0.036f, 0.06f, 0.036f},
             {90.0f, 0.0f, 0.0f});
    ModelKit::Pivot(pose, "Muzzle", {0.0f, 0.012f, 0.745f});
    kit.Part(pose, "Magazine", kit.box, kit.gunmetal, {0.0f, -0.065f, 0.085f}, {0.04f, 0.07f, 0.085f});
    kit.Part(pose, "TriggerGuard", kit.box, kit.gunmetal, {0.0f, -0.09f, -0.005f}, {0.012f, 0.008f, 0.075f});
    kit.Part(pose, "Trigger", kit.box, kit.steel, {0.0f, -0.07f, 0.0f}, {0.008f, 0.035f, 0.008f},
             {-15.0f, 0.0f, 0.0f});

    // The bolt turns about its own axis (Z) to lift the handle, then slides back.
    SceneObject& bolt = ModelKit::Pivot(pose, "Bolt", {0.018f, 0.018f, -0.04f});
    kit.Part(bolt, "BoltBody", kit.cylinder, kit.steel, {-0.01f, 0.0f, 0.03f}, {0.024f, 0.11f, 0.024f},
             {90.0f, 0.0f, 0.0f});
    kit.Part(bolt, "BoltHandle", kit.stick, kit.steel, {0.03f, -0.01f, 0.0f}, {0.011f, 0.065f, 0.011f},
             {0.0f, 0.0f, -68.0f});
    kit.Part(bolt, "BoltKnob", kit.sphere, kit.steel, {0.06f, -0.022f, 0.0f}, Vector3::One * 0.024f);
}

// Placed about the optical axis, so x 0, y 0 here is the line of sight and moving the pivot moves
// the whole scope. The rings reach from y 0.025 to 0.065 above the rifle's origin, which sinks
// them into both the receiver's top at 0.0375 and the tube's underside at 0.055.
void BuildScope(const ModelKit& kit, SceneObject& pose) {
    SceneObject& scope = ModelKit::Pivot(pose, "Scope", {0.0f, kScopeAxis, 0.0f});
    const Vector3 along{90.0f, 0.0f, 0.0f};
    kit.Part(scope, "RingRear", kit.box, kit.gunmetal, {0.0f, -0.03f, -0.02f}, {0.03f, 0.04f, 0.016f});
    kit.Part(scope, "RingFront", kit.box, kit.gunmetal, {0.0f, -0.03f, 0.12f}, {0.03f, 0.04f, 0.016f});
    kit.Part(scope, "Tube", kit.cylinder, kit.gunmetal, {0.0f, 0.0f, 0.05f}, {0.04f, 0.22f, 0.04f}, along);
    // The objective widens towards the front through a short cone.
    kit.Part(scope, "Taper", kit.cone, kit.gunmetal, {0.0f, 0.0f, 0.15f}, {0.062f, 0.06f, 0.062f},
             {-90.0f, 0.0f, 0.0f});
    kit.Part(scope, "Bell", kit.cylinder, kit.gunmetal, {0.0f, 0.0f, 0.195f}, {0.062f, 0.05f, 0.062f}, along);
    // The bell ends at z 0.22 and this disc at 0.2235, so the glass shows in front of the solid
    // cylinder instead of being buried in it. The rear lens stands out from the eyepiece in the
    // same way.
    kit.Part(scope, "ScopeLens", kit.cylinder, kit.lens, {0.0f, 0.0f, 0.2215f}, {0.052f, 0.004f, 0.052f},
             along);
    kit.Part(scope, "Eyepiece", kit.cylinder, kit.gunmetal, {0.0f, 0.0f, -0.08f}, {0.05f, 0.06f, 0.05f},
             along);
    kit.Part(scope, "ScopeLensRear", kit.cylinder, kit.lens, {0.0f, 0.0f, -0.1115f}, {0.042f, 0.004f, 0.042f},
             along);
    kit.Part(scope, "TurretTop", kit.cylinder, kit.steel, {0.0f, 0.028f, 0.05f}, {0.024f, 0.025f, 0.024f});
    kit.Part(scope, "TurretSide", kit.cylinder, kit.steel, {0.028f, 0.0f, 0.05f}, {0.024f, 0.025f, 0.024f},
             {0.0f, 0.0f, 90.0f});
}

// The key values are changes from the built pose, not absolute positions: the bolt is built at z
// -0.04, yet its slide starts at 0. Idle and Run loop, the other three play once.
void AddClips(SceneObject& rifle, Animator& animator) {
    ClipSet clips(rifle.GetTransform());
    clips.Add("Idle", 3.0f, true,
              {ClipSet::Wave("Pose", P::LocalPositionY, 3.0f, 0.004f),
               ClipSet::Wave("Pose", P::LocalEulerX, 3.0f, 0.5f, 0.25f)});
    // Lowered and turned in, bobbing twice a stride.
    const float run = 0.66f;
    clips.Add("Run", run, true,
              {ClipSet::Wave("Pose", P::LocalPositionX, run, 0.012f, 0.0f, -0.04f),
               ClipSet::Wave("Pose", P::LocalPositionY, run, 0.014f, 0.25f, -0.05f, 2),
               ClipSet::Wave("Pose", P::LocalEulerX, run, 2.0f, 0.25f, 12.0f, 2),
               ClipSet::Wave("Pose", P::LocalEulerY, run, 3.0f, 0.0f, -24.0f),
               ClipSet::Wave("Pose", P::LocalEulerZ, run, 3.0f, 0.0f, 16.0f)});
    // From the lower right onto the eye: the scope's axis ends on the view's centre line.
    clips.Add("Zoom", 0.25f, false,
              {{"Pose", P::LocalPositionX, {{0.0f, 0.0f}, {0.25f, -0.22f}}},
               {"Pose", P::LocalPositionY, {{0.0f, 0.0f}, {0.25f, 0.22f - kScopeAxis}}},
               {"Pose", P::LocalPositionZ, {{0.0f, 0.0f}, {0.25f, -0.05f}}}});
    // Kicks back in 0.04 s and recovers over the rest; the negative pitch lifts the muzzle.
    clips.Add("Shoot", 0.4f, false,
              {{"Pose", P::LocalPositionZ, {{0.0f, 0.0f}, {0.04f, -0.07f}, {0.4f, 0.0f}}},
               {"Pose", P::LocalPositionY, {{0.0f, 0.0f}, {0.05f, 0.012f}, {0.4f, 0.0f}}},
               {"Pose", P::LocalEulerX, {{0.0f, 0.0f}, {0.05f, -9.0f}, {0.4f, 0.0f}}}});
    // Tilted in to work the bolt: up, back, forward, down.
    clips.Add("Reload", 1.2f, false,
              {{"Pose", P::LocalEulerZ, {{0.0f, 0.0f}, {0.2f, 14.0f}, {1.0f, 14.0f}, {1.2f, 0.0f}}},
               {"Pose", P::LocalEulerX, {{0.0f, 0.0f}, {0.2f, -4.0f}, {1.0f, -4.0f}, {1.2f, 0.0f}}},
               {"Pose", P::LocalPositionY, {{0.0f, 0.0f}, {0.2f, 0.025f}, {1.0f, 0.025f}, {1.2f, 0.0f}}},
               {"Pose/Bolt",
                P::LocalEulerZ,
                {{0.0f, 0.0f}, {0.22f, 0.0f}, {0.34f, 65.0f}, {0.8f, 65.0f}, {0.92f, 0.0f}}},
               {"Pose/Bolt",
                P::LocalPositionZ,
                {{0.0f, 0.0f}, {0.36f, 0.0f}, {0.5f, -0.085f}, {0.64f, -0.085f}, {0.78f, 0.0f}}}});
    // Each state takes its clip's name, which is what the transitions below refer to.
    for (const auto& clip : clips.Build())
        animator.AddState(clip->Name(), clip);
}

// With atEnd the transition also waits for the source state's exit time; without it the conditions
// alone decide.
void AddTransition(Animator& animator, const char* from, const char* to,
                   std::vector<AnimatorCondition> conditions, float duration, bool atEnd = false) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    t.duration = duration;
    t.hasExitTime = atEnd;
    t.canTransitionToSelf = true;
    animator.AddTransition(std::move(t));
}

void AddTransitions(Animator& animator) {
    AddTransition(animator, "", "Shoot", {{Mode::If, "ShootSniper"}}, 0.0f);
    AddTransition(animator, "", "Reload", {{Mode::If, "ReloadSniper"}}, 0.1f);
    AddTransition(animator, "Idle", "Run", {{Mode::If, "isRunning"}}, 0.15f);
    AddTransition(animator, "Zoom", "Run", {{Mode::If, "isRunning"}}, 0.15f);
    AddTransition(animator, "Run", "Idle", {{Mode::IfNot, "isRunning"}}, 0.2f);
    // Raising or lowering the scope takes both the trigger and the matching bool, so a caller sets
    // isZooming and fires ZoomTrigger together. Going in needs no blend because the Zoom clip
    // starts from the rest pose and does the move itself; coming out has no clip of its own, so
    // the 0.15 s blend lowers the rifle.
    AddTransition(animator, "Idle", "Zoom", {{Mode::If, "ZoomTrigger"}, {Mode::If, "isZooming"}}, 0.0f);
    AddTransition(animator, "Zoom", "Idle", {{Mode::If, "ZoomTrigger"}, {Mode::IfNot, "isZooming"}}, 0.15f);
    // The two conditions are opposites, so one of them holds whenever a shot or reload ends. The
    // trigger plays no part here, and a running player passes through Zoom or Idle before Run.
    for (const char* from : {"Shoot", "Reload"}) {
        AddTransition(animator, from, "Zoom", {{Mode::If, "isZooming"}}, 0.1f, true);
        AddTransition(animator, from, "Idle", {{Mode::IfNot, "isZooming"}}, 0.1f, true);
    }
}
} // namespace

SceneObject& RifleModel::Build(Scene& scene, Transform* parent) {
    const ModelKit& kit = scene.GetEngine().Assets().Get<ModelKit>();
    SceneObject& rifle = scene.CreateObject("RifleModel", parent);
    SceneObject& pose = ModelKit::Pivot(rifle, "Pose", Vector3::Zero);
    BuildStock(kit, pose);
    BuildAction(kit, pose);
    BuildScope(kit, pose);
    // Has to follow the three part builders, or parts added later would be missed.
    ModelKit::CastNoShadows(rifle);
    Animator& animator = rifle.AddComponent<Animator>();
    AddClips(rifle, animator);
    AddTransitions(animator);
    return rifle;
}
