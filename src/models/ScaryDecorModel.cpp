/*
 * Stacks a static figure from unit meshes: Build sets the post and the stones at its foot, then
 * BuildStraw adds body and arms and BuildSkull the head. Body, arms and skull each hang on their
 * own pivot under the root, so each can be moved or tilted as a group.
 */
#include "models/ScaryDecorModel.h"

#include "models/ModelKit.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {
constexpr float kShoulder = 1.55f;

void BuildSkull(const ModelKit& kit, SceneObject& figure) {
    // The pitch of 8 bows the face towards the ground and the roll of 6 cocks it to one side; the
    // parts below are placed as if the head were upright.
    SceneObject& skull = ModelKit::Pivot(figure, "Skull", {0.0f, 1.9f, 0.03f}, {8.0f, 0.0f, 6.0f});
    kit.Part(skull, "Cranium", kit.sphere, kit.bone, {0.0f, 0.05f, 0.0f}, {0.3f, 0.3f, 0.34f});
    kit.Part(skull, "Muzzle", kit.box, kit.bone, {0.0f, -0.07f, 0.08f}, {0.18f, 0.12f, 0.18f});
    // Mirroring left to right flips the sign of x and of the roll about Z, but not of the pitch
    // about X, so both horns lean back and each leans outwards.
    for (float side : {-1.0f, 1.0f}) {
        kit.Part(skull, "Socket", kit.sphere, kit.shade, {side * 0.07f, 0.06f, 0.13f}, {0.1f, 0.09f, 0.08f});
        kit.Part(skull, "Horn", kit.cone, kit.bone, {side * 0.16f, 0.17f, -0.02f}, {0.08f, 0.32f, 0.08f},
                 {-25.0f, 0.0f, side * -50.0f});
    }
    kit.Part(skull, "NoseHole", kit.cone, kit.shade, {0.0f, -0.02f, 0.165f}, {0.05f, 0.06f, 0.02f},
             {0.0f, 0.0f, 180.0f});
    kit.Part(skull, "Grin", kit.box, kit.shade, {0.0f, -0.1f, 0.172f}, {0.15f, 0.035f, 0.01f});
    // Five teeth 0.018 wide at steps of 0.028 leave gaps of 0.01 where the dark grin shows. Their
    // fronts are at z 0.181 against the grin's 0.177, so they are not swallowed by it.
    for (int i = -2; i <= 2; ++i)
        kit.Part(skull, "Tooth", kit.box, kit.bone, {i * 0.028f, -0.092f, 0.176f}, {0.018f, 0.03f, 0.01f});
    kit.Part(skull, "Jaw", kit.box, kit.bone, {0.0f, -0.15f, 0.06f}, {0.17f, 0.05f, 0.18f},
             {12.0f, 0.0f, 0.0f});
}

void BuildStraw(const ModelKit& kit, SceneObject& figure) {
    SceneObject& body = ModelKit::Pivot(figure, "Body", Vector3::Zero);
    kit.Part(body, "Torso", kit.cylinder, kit.straw, {0.0f, 1.25f, 0.0f}, {0.42f, 0.7f, 0.3f});
    kit.Part(body, "Skirt", kit.cone, kit.straw, {0.0f, 0.72f, 0.0f}, {0.62f, 0.62f, 0.5f});
    // The bindings are 0.02 wider and deeper than the torso, so they stand out 0.01 all round.
    for (float y : {0.98f, 1.42f})
        kit.Part(body, "Binding", kit.cylinder, kit.rope, {0.0f, y, 0.0f}, {0.44f, 0.04f, 0.32f});
    kit.Part(body, "Rag", kit.box, kit.rag, {0.0f, 1.42f, 0.0f}, {0.56f, 0.36f, 0.36f}, {0.0f, 0.0f, -5.0f});
    kit.Part(body, "RagTail", kit.box, kit.rag, {0.12f, 1.12f, 0.17f}, {0.2f, 0.4f, 0.02f},
             {-4.0f, 0.0f, 10.0f});

    // At shoulder height, so y 0 below is the line of the cross-piece, and the sleeves from 0.17
    // to 0.67 thread onto its 0.75 reach.
    SceneObject& arms = ModelKit::Pivot(figure, "Arms", {0.0f, kShoulder, 0.0f});
    kit.Part(arms, "CrossPiece", kit.stick, kit.wood, Vector3::Zero, {0.07f, 1.5f, 0.07f},
             {0.0f, 0.0f, 90.0f});
    for (float side : {-1.0f, 1.0f}) {
        kit.Part(arms, "Sleeve", kit.cylinder, kit.straw, {side * 0.42f, 0.0f, 0.0f}, {0.15f, 0.5f, 0.15f},
                 {0.0f, 0.0f, 90.0f});
        // Straw bursting out at the wrists, hanging down.
        kit.Part(arms, "Tuft", kit.cone, kit.straw, {side * 0.7f, -0.08f, 0.0f}, {0.2f, 0.3f, 0.2f},
                 {0.0f, 0.0f, side * -15.0f});
        // The twigs' upper ends, at about -0.15, start inside the tuft, which reaches down to
        // about -0.23, so no gap shows.
        for (int i = -1; i <= 1; ++i)
            kit.Part(arms, "Twig", kit.stick, kit.wood, {side * 0.74f, -0.28f, i * 0.04f},
                     {0.015f, 0.26f, 0.015f}, {i * 10.0f, 0.0f, side * -8.0f});
    }
}
} // namespace

SceneObject& ScaryDecorModel::Build(Scene& scene, Transform* parent) {
    const ModelKit& kit = scene.GetEngine().Assets().Get<ModelKit>();
    SceneObject& figure = scene.CreateObject("ScaryDecorModel", parent);
    kit.Part(figure, "Post", kit.stick, kit.wood, {0.0f, 1.1f, -0.02f}, {0.1f, 2.2f, 0.1f});
    // Sets a triangle round the post: i 0 and 2 are dark stones in front at x -0.16 and 0.16, i 1
    // a lighter one behind. At 0.12 tall and centred at 0.05, they sink 0.01 into the ground.
    for (int i = 0; i < 3; ++i)
        kit.Part(figure, "Wedge", kit.pebble, i % 2 ? kit.stone : kit.darkStone,
                 {(i - 1) * 0.16f, 0.05f, (i == 1 ? -0.14f : 0.08f)}, {0.2f, 0.12f, 0.18f});
    BuildStraw(kit, figure);
    BuildSkull(kit, figure);
    return figure;
}
