/*
 * Builds a bird from kit parts and gives it two looping clips. The body and both wings go under
 * one "Frame" joint, so the clips can bob and bank the whole bird while its root stays free for
 * whoever places it. The clips come last, because they find parts by path and take the built pose
 * as rest. Renaming a joint or the tail therefore means changing the clip paths too.
 */
#include "models/BirdModel.h"

#include "models/ClipSet.h"
#include "models/ModelKit.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <string>

namespace {
using P = AnimatedProperty;

// Shoulder to tip: 0.06 + 0.27 + 0.27 = 0.6 a side.
constexpr float kShoulder = 0.06f;
constexpr float kInner = 0.27f;
constexpr float kOuter = 0.27f;

/// One wing spreading along +X (side 1) or -X (side -1).
void BuildWing(const ModelKit& kit, SceneObject& frame, const char* name, const char* tipName, float side) {
    // Every X offset and yaw is multiplied by side, so one set of numbers gives two mirrored
    // wings.
    SceneObject& wing = ModelKit::Pivot(frame, name, {side * kShoulder, 0.03f, 0.03f});
    kit.Part(wing, "Inner", kit.box, kit.feather, {side * kInner * 0.5f, 0.0f, -0.01f},
             {kInner, 0.02f, 0.17f});
    kit.Part(wing, "Coverts", kit.box, kit.featherLight, {side * kInner * 0.5f, 0.004f, 0.06f},
             {kInner, 0.02f, 0.04f});
    // The tip joint sits at the inner half's outer end, 0.06 + 0.27 = 0.33 from the middle, so it
    // bends there and follows the shoulder.
    SceneObject& tip = ModelKit::Pivot(wing, tipName, {side * kInner, 0.0f, 0.0f});
    // Swept back and narrowing to the fingered primaries.
    kit.Part(tip, "Hand", kit.box, kit.feather, {side * kOuter * 0.45f, 0.0f, -0.02f},
             {kOuter * 0.9f, 0.016f, 0.13f}, {0.0f, side * -12.0f, 0.0f});
    // Before its yaw this spans 0.182 to 0.277 from the tip joint, overlapping the hand, which
    // ends at 0.243.
    kit.Part(tip, "Primaries", kit.box, kit.claw, {side * kOuter * 0.85f, 0.0f, -0.05f},
             {kOuter * 0.35f, 0.012f, 0.09f}, {0.0f, side * -22.0f, 0.0f});
}

void BuildBody(const ModelKit& kit, SceneObject& frame) {
    kit.Part(frame, "Body", kit.sphere, kit.feather, Vector3::Zero, {0.16f, 0.15f, 0.36f});
    kit.Part(frame, "Belly", kit.sphere, kit.featherLight, {0.0f, -0.03f, 0.02f}, {0.13f, 0.11f, 0.28f});
    SceneObject& head = ModelKit::Pivot(frame, "Head", {0.0f, 0.045f, 0.17f});
    kit.Part(head, "Skull", kit.sphere, kit.feather, {0.0f, 0.0f, 0.03f}, {0.12f, 0.11f, 0.13f});
    // The cone's length runs along its Y, so the 90 degree pitch points it forward along +Z.
    kit.Part(head, "Beak", kit.cone, kit.beak, {0.0f, -0.01f, 0.12f}, {0.045f, 0.09f, 0.045f},
             {90.0f, 0.0f, 0.0f});
    for (float side : {-1.0f, 1.0f})
        kit.Part(head, "Eye", kit.pebble, kit.shade, {side * 0.05f, 0.015f, 0.06f}, Vector3::One * 0.022f);
    kit.Part(frame, "Tail", kit.box, kit.feather, {0.0f, 0.01f, -0.25f}, {0.15f, 0.015f, 0.17f},
             {-8.0f, 0.0f, 0.0f});
}

void AddClips(SceneObject& bird) {
    // Rest values are read from the model as it stands, so the parts must already exist.
    ClipSet clips(bird.GetTransform());
    const float beat = 0.5f;
    // Up first; the tips lag the stroke a little.
    clips.Add("Flap", beat, true,
              {ClipSet::Wave("Frame/WingR", P::LocalEulerZ, beat, 38.0f, 0.0f, 5.0f),
               ClipSet::Wave("Frame/WingL", P::LocalEulerZ, beat, -38.0f, 0.0f, -5.0f),
               ClipSet::Wave("Frame/WingR/TipR", P::LocalEulerZ, beat, 22.0f, -0.1f),
               ClipSet::Wave("Frame/WingL/TipL", P::LocalEulerZ, beat, -22.0f, -0.1f),
               ClipSet::Wave("Frame", P::LocalPositionY, beat, 0.02f, 0.5f),
               ClipSet::Wave("Frame", P::LocalEulerX, beat, 3.0f, 0.5f)});
    // The right wing holds 6 degrees and sways by 2, so it stays between 4 and 8; two waves in 3 s
    // make each sway 1.5 s. The left wing takes the opposite signs. The tail's half-wave phase
    // turns it to -6 degrees when the frame's roll reaches +8.
    const float glide = 3.0f;
    clips.Add("Soar", glide, true,
              {ClipSet::Wave("Frame/WingR", P::LocalEulerZ, glide, 2.0f, 0.0f, 6.0f, 2),
               ClipSet::Wave("Frame/WingL", P::LocalEulerZ, glide, -2.0f, 0.0f, -6.0f, 2),
               ClipSet::Wave("Frame/WingR/TipR", P::LocalEulerZ, glide, 2.0f, 0.25f, 6.0f),
               ClipSet::Wave("Frame/WingL/TipL", P::LocalEulerZ, glide, -2.0f, 0.25f, -6.0f),
               ClipSet::Wave("Frame", P::LocalEulerZ, glide, 8.0f),
               ClipSet::Wave("Frame", P::LocalEulerX, glide, 2.0f, 0.25f),
               ClipSet::Wave("Frame/Tail", P::LocalEulerY, glide, 6.0f, 0.5f)});
    ClipPlayer& player = bird.AddComponent<ClipPlayer>();
    for (const auto& clip : clips.Build())
        player.AddClip(clip);
}
} // namespace

SceneObject& BirdModel::Build(Scene& scene, Transform* parent) {
    const ModelKit& kit = scene.GetEngine().Assets().Get<ModelKit>();
    SceneObject& bird = scene.CreateObject("Bird", parent);
    SceneObject& frame = ModelKit::Pivot(bird, "Frame", Vector3::Zero);
    BuildBody(kit, frame);
    BuildWing(kit, frame, "WingL", "TipL", -1.0f);
    BuildWing(kit, frame, "WingR", "TipR", 1.0f);
    AddClips(bird);
    return bird;
}
