/*
 * Assembles the radio from scaled unit meshes: Build makes the root, case, crown and feet, then
 * BuildFace and BuildTop hang the front and the top on the same root. Positions are in the root's
 * units, except for the slats and the dial's grip, which are children of scaled parts.
 */
#include "models/RadioModel.h"

#include "models/ModelKit.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {
constexpr float kWidth = 0.52f;
constexpr float kHeight = 0.30f;
constexpr float kDepth = 0.24f;
// The plane of the case's front, z 0.12; the face parts are placed by small steps out from it.
constexpr float kFront = kDepth * 0.5f;

// The layers step forward so that no two front faces share a plane: the panel ends at z 0.125, the
// grille and dial window at 0.128, the needle at 0.132.
void BuildFace(const ModelKit& kit, SceneObject& radio) {
    kit.Part(radio, "FrontPanel", kit.box, kit.claw, {0.0f, 0.15f, kFront + 0.002f}, {0.47f, 0.23f, 0.006f});
    SceneObject& grille = kit.Part(radio, "SpeakerGrille", kit.box, kit.grilleCloth,
                                   {-0.11f, 0.15f, kFront + 0.005f}, {0.2f, 0.18f, 0.006f});
    // The slats inherit the grille's scale, so these numbers are fractions of it: the 0.2 step is
    // 0.2 x 0.18 = 0.036 units, and z 1.0 is 0.006 forward of the grille's centre.
    for (int i = 0; i < 5; ++i)
        kit.Part(grille, "Slat", kit.box, kit.bakelite, {0.0f, -0.4f + i * 0.2f, 1.0f}, {1.04f, 0.07f, 1.5f});
    kit.Part(radio, "DialLight", kit.box, kit.dialGlow, {0.115f, 0.2f, kFront + 0.005f},
             {0.15f, 0.06f, 0.006f});
    kit.Part(radio, "Needle", kit.box, kit.shade, {0.09f, 0.2f, kFront + 0.01f}, {0.005f, 0.05f, 0.004f});
    // Turns a cylinder's Y axis to +Z, so its flat end faces the front.
    const Vector3 facing{90.0f, 0.0f, 0.0f};
    SceneObject& dial = kit.Part(radio, "Dial", kit.cylinder, kit.bone, {0.165f, 0.095f, kFront + 0.015f},
                                 {0.055f, 0.025f, 0.055f}, facing);
    // In the dial's turned and scaled space +Y points out of the face. The cap is at 0.5, so a
    // grip reaching from 0.45 to 0.65 stands proud of it.
    kit.Part(dial, "Grip", kit.box, kit.shade, {0.0f, 0.55f, 0.0f}, {0.2f, 0.2f, 0.9f});
    kit.Part(radio, "VolumeKnob", kit.cylinder, kit.bone, {0.065f, 0.095f, kFront + 0.015f},
             {0.045f, 0.025f, 0.045f}, facing);
}

void BuildTop(const ModelKit& kit, SceneObject& radio) {
    kit.Part(radio, "Handle", kit.box, kit.claw, {0.0f, 0.40f, 0.0f}, {0.24f, 0.02f, 0.035f});
    // The posts run from y 0.34 to 0.40, so their ends are sunk in the crown, whose top is at
    // 0.36, and in the handle.
    for (float side : {-1.0f, 1.0f})
        kit.Part(radio, "HandlePost", kit.box, kit.gunmetal, {side * 0.12f, 0.37f, 0.0f},
                 {0.02f, 0.06f, 0.03f});
    // Leaning back and out from the rear corner.
    SceneObject& antenna =
        ModelKit::Pivot(radio, "Antenna", {0.2f, kHeight + 0.02f, -0.07f}, {-12.0f, 0.0f, -18.0f});
    kit.Part(antenna, "Mount", kit.cylinder, kit.gunmetal, Vector3::Zero, {0.04f, 0.03f, 0.04f});
    kit.Part(antenna, "Rod", kit.stick, kit.steel, {0.0f, 0.17f, 0.0f}, {0.014f, 0.34f, 0.014f});
    // Starts at 0.33, just inside the rod that ends at 0.34, and ends at 0.59 where the tip sits.
    // Turning the pivot swings the whole antenna.
    kit.Part(antenna, "Whip", kit.stick, kit.steel, {0.0f, 0.46f, 0.0f}, {0.009f, 0.26f, 0.009f});
    kit.Part(antenna, "Tip", kit.pebble, kit.steel, {0.0f, 0.59f, 0.0f}, Vector3::One * 0.022f);
}
} // namespace

SceneObject& RadioModel::Build(Scene& scene, Transform* parent) {
    const ModelKit& kit = scene.GetEngine().Assets().Get<ModelKit>();
    SceneObject& radio = scene.CreateObject("RadioModel", parent);
    kit.Part(radio, "Case", kit.box, kit.bakelite, {0.0f, kHeight * 0.5f, 0.0f}, {kWidth, kHeight, kDepth});
    // A half-round top along the width.
    kit.Part(radio, "Crown", kit.cylinder, kit.bakelite, {0.0f, kHeight, 0.0f}, {0.12f, kWidth, kDepth},
             {0.0f, 0.0f, 90.0f});
    // The two bits of i pick the corner: i 1 gives x 0.2, z -0.08, and i 2 gives x -0.2, z 0.08.
    for (int i = 0; i < 4; ++i)
        kit.Part(radio, "Foot", kit.box, kit.shade,
                 {(i % 2 ? 0.2f : -0.2f), -0.008f, (i / 2 ? 0.08f : -0.08f)}, {0.05f, 0.016f, 0.04f});
    BuildFace(kit, radio);
    BuildTop(kit, radio);
    return radio;
}
