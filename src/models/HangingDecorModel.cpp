/*
 * Builds a wrapped figure on a rope, together with the clips that move it, for two settings. Build
 * adds a gibbet and hangs the figure under its arm; Hang ties the same figure straight to an
 * existing object. Both put the "Swing" pivot directly under the object that gets the ClipPlayer,
 * because the clip paths start there.
 */
#include "models/HangingDecorModel.h"

#include "models/ClipSet.h"
#include "models/ModelKit.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {
using P = AnimatedProperty;

// The rope's top, just under the gibbet's arm.
constexpr float kHang = 2.66f;
// The figure is placed from the rope's lower end, so a longer rope lowers all of it. At 0.5 the
// feet end 2.41 below the rope's top, which leaves them 0.25 above the gibbet's base.
constexpr float kRope = 0.5f;

// The pivot sits at the rope's top so that turning it swings rope and figure together. "Body" has
// its own pivot at the knot, which lets it turn a little against the rope.
void BuildSwing(const ModelKit& kit, SceneObject& holder, const Vector3& ropeTop) {
    SceneObject& swing = ModelKit::Pivot(holder, "Swing", ropeTop);
    kit.Part(swing, "Rope", kit.stick, kit.rope, {0.0f, -kRope * 0.5f, 0.0f}, {0.03f, kRope, 0.03f});
    kit.Part(swing, "Knot", kit.pebble, kit.rope, {0.0f, -kRope - 0.03f, 0.0f}, Vector3::One * 0.08f);
    SceneObject& body = ModelKit::Pivot(swing, "Body", {0.0f, -kRope - 0.05f, 0.0f});
    kit.Part(body, "Head", kit.sphere, kit.shroud, {0.0f, -0.14f, 0.02f}, {0.24f, 0.29f, 0.25f},
             {12.0f, 0.0f, 8.0f});
    kit.Part(body, "Torso", kit.sphere, kit.shroud, {0.0f, -0.7f, 0.0f}, {0.44f, 0.86f, 0.32f});
    kit.Part(body, "Legs", kit.sphere, kit.shroud, {0.0f, -1.32f, 0.0f}, {0.3f, 0.9f, 0.25f});
    kit.Part(body, "Feet", kit.cone, kit.shroud, {0.0f, -1.78f, 0.0f}, {0.16f, 0.16f, 0.14f},
             {180.0f, 0.0f, 0.0f});
    // Cord bound round the wrapping, and a dark stain where the face would be.
    const float bands[][2] = {
        {-0.3f, 0.16f}, {-0.55f, 0.38f}, {-0.85f, 0.42f}, {-1.15f, 0.32f}, {-1.5f, 0.24f}};
    // Each band is a height and a width. The disc is made 0.02 wider and, like the body, shallower
    // in Z: {-0.85, 0.42} gives 0.44 by about 0.33.
    for (const auto& band : bands)
        kit.Part(body, "Binding", kit.cylinder, kit.rope, {0.0f, band[0], 0.0f},
                 {band[1] + 0.02f, 0.03f, band[1] * 0.78f});
    kit.Part(body, "Stain", kit.sphere, kit.rag, {0.0f, -0.13f, 0.1f}, {0.14f, 0.16f, 0.07f});
}

void BuildGibbet(const ModelKit& kit, SceneObject& decor) {
    SceneObject& gibbet = ModelKit::Pivot(decor, "Gibbet", Vector3::Zero);
    const float postZ = -0.75f, top = kHang + 0.15f;
    kit.Part(gibbet, "Post", kit.stick, kit.wood, {0.0f, top * 0.5f, postZ}, {0.13f, top, 0.13f});
    // Runs from Z -0.875, behind the post, to 0.225, past the rope. Its underside lies exactly at
    // kHang, where the rope begins.
    kit.Part(gibbet, "Arm", kit.stick, kit.wood, {0.0f, kHang + 0.05f, postZ * 0.5f + 0.05f},
             {0.1f, -postZ + 0.35f, 0.1f}, {90.0f, 0.0f, 0.0f});
    kit.Part(gibbet, "Brace", kit.stick, kit.wood, {0.0f, kHang - 0.22f, postZ + 0.22f},
             {0.07f, 0.65f, 0.07f}, {45.0f, 0.0f, 0.0f});
    kit.Part(gibbet, "Footing", kit.pebble, kit.darkStone, {0.0f, 0.05f, postZ}, {0.4f, 0.16f, 0.36f});
}

// Needs the pivots from BuildSwing, which the clip paths name. Key values are offsets from the
// pose as built, so the same clips fit a pivot at height 2.66 or at 0, and a scale key of -1
// brings a scale of 1 down to 0.
ClipPlayer& AddClips(SceneObject& decor) {
    ClipSet clips(decor.GetTransform());
    const float swing = 2.4f;
    clips.Add("DecorSwing", swing, true,
              {ClipSet::Wave("Swing", P::LocalEulerZ, swing, 16.0f),
               ClipSet::Wave("Swing", P::LocalEulerY, swing, 12.0f, 0.25f),
               ClipSet::Wave("Swing/Body", P::LocalEulerZ, swing, -4.0f, 0.1f)});
    const float still = 3.0f;
    clips.Add("DecorNormal", still, true,
              {ClipSet::Wave("Swing", P::LocalEulerZ, still, 1.5f),
               ClipSet::Wave("Swing", P::LocalEulerY, still, 3.0f, 0.25f)});
    // A jerk down, then up the rope and away, spinning; scaled to nothing once out of sight.
    clips.Add("DecorFlee", 1.6f, false,
              {{"Swing", P::LocalPositionY, {{0.0f, 0.0f}, {0.15f, -0.12f}, {1.4f, 4.5f}}},
               {"Swing", P::LocalEulerY, {{0.0f, 0.0f}, {0.15f, 0.0f}, {1.4f, 540.0f}}},
               {"Swing", P::LocalEulerZ, {{0.0f, 0.0f}, {0.15f, 6.0f}, {0.6f, -10.0f}, {1.4f, 0.0f}}},
               {"Swing", P::LocalScaleX, {{0.0f, 0.0f}, {1.4f, 0.0f}, {1.6f, -1.0f}}},
               {"Swing", P::LocalScaleY, {{0.0f, 0.0f}, {1.4f, 0.0f}, {1.6f, -1.0f}}},
               {"Swing", P::LocalScaleZ, {{0.0f, 0.0f}, {1.4f, 0.0f}, {1.6f, -1.0f}}}});
    ClipPlayer& player = decor.AddComponent<ClipPlayer>();
    for (const auto& clip : clips.Build())
        player.AddClip(clip);
    return player;
}
} // namespace

SceneObject& HangingDecorModel::Build(Scene& scene, Transform* parent) {
    const ModelKit& kit = scene.GetEngine().Assets().Get<ModelKit>();
    SceneObject& decor = scene.CreateObject("HangingDecorModel", parent);
    BuildSwing(kit, decor, {0.0f, kHang, 0.0f});
    BuildGibbet(kit, decor);
    AddClips(decor);
    return decor;
}

ClipPlayer& HangingDecorModel::Hang(SceneObject& knot) {
    // The knot itself is the rope's top, so the pivot needs no offset.
    BuildSwing(knot.GetScene().GetEngine().Assets().Get<ModelKit>(), knot, Vector3::Zero);
    return AddClips(knot);
}
