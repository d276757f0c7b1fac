/*
 * Assembles a motionless bird from ModelKit's primitives and materials. Everything hangs from one
 * rolled pivot, so the part offsets are written for an upright bird, with Y up through its back
 * and Z along its length. Simple parts go straight onto that pivot, while the head, loose wing,
 * tail and legs have pivots of their own so that each group tilts as one.
 */
#include "models/DeadBirdModel.h"

#include "models/ModelKit.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

SceneObject& DeadBirdModel::Build(Scene& scene, Transform* parent) {
    const ModelKit& kit = scene.GetEngine().Assets().Get<ModelKit>();
    SceneObject& bird = scene.CreateObject("DeadBird", parent);
    // Rolled onto its left side: its back faces -X, the belly +X.
    SceneObject& carcass = ModelKit::Pivot(bird, "Carcass", Vector3::Zero, {0.0f, 0.0f, 90.0f});
    kit.Part(carcass, "Body", kit.sphere, kit.feather, Vector3::Zero, {0.16f, 0.15f, 0.36f});
    kit.Part(carcass, "Belly", kit.sphere, kit.featherLight, {0.0f, -0.03f, 0.02f}, {0.13f, 0.11f, 0.28f});

    // The neck gone slack: the head hangs towards the belly, turned aside.
    kit.Part(carcass, "Neck", kit.sphere, kit.feather, {0.0f, 0.0f, 0.16f}, {0.09f, 0.08f, 0.1f},
             {30.0f, 0.0f, 0.0f});
    // A positive X turn brings +Z towards -Y, the belly side, so 55 degrees drops skull and beak
    // together.
    SceneObject& head = ModelKit::Pivot(carcass, "Head", {0.0f, -0.01f, 0.19f}, {55.0f, 25.0f, 0.0f});
    kit.Part(head, "Skull", kit.sphere, kit.feather, {0.0f, 0.0f, 0.04f}, {0.1f, 0.095f, 0.11f});
    // The quarter turn lays the cone's length along +Z. Centred at 0.115 and 0.07 long, it runs
    // from 0.08 to 0.15, its base sunk in the skull, which ends at 0.095.
    kit.Part(head, "Beak", kit.cone, kit.beak, {0.0f, -0.008f, 0.115f}, {0.034f, 0.07f, 0.034f},
             {90.0f, 0.0f, 0.0f});
    for (float side : {-1.0f, 1.0f})
        kit.Part(head, "ClosedEye", kit.pebble, kit.shade, {side * 0.043f, 0.012f, 0.065f},
                 {0.012f, 0.008f, 0.022f});

    // Folded along the flanks, the primaries crossing past the tail; the upper one hangs loose.
    kit.Part(carcass, "WingL", kit.sphere, kit.feather, {-0.07f, 0.02f, -0.06f}, {0.04f, 0.13f, 0.36f},
             {0.0f, -4.0f, 0.0f});
    SceneObject& loose = ModelKit::Pivot(carcass, "WingR", {0.075f, 0.03f, -0.02f}, {8.0f, 6.0f, -14.0f});
    kit.Part(loose, "Covert", kit.sphere, kit.feather, {0.0f, 0.0f, -0.03f}, {0.04f, 0.14f, 0.34f});
    kit.Part(loose, "Primaries", kit.box, kit.claw, {0.005f, -0.02f, -0.2f}, {0.015f, 0.09f, 0.16f},
             {0.0f, 0.0f, 4.0f});
    SceneObject& tail = ModelKit::Pivot(carcass, "Tail", {0.0f, 0.01f, -0.18f}, {-4.0f, 0.0f, 6.0f});
    // Each feather is 0.07 wide but only 0.025 off centre, so the pair overlaps by about 0.02 in
    // the middle.
    for (float fan : {-1.0f, 1.0f})
        kit.Part(tail, "Feathers", kit.box, kit.feather, {fan * 0.025f, 0.0f, -0.08f}, {0.07f, 0.012f, 0.17f},
                 {0.0f, fan * 8.0f, 0.0f});

    // Stiff legs drawn up under the belly, the toes clenched.
    SceneObject& legs = ModelKit::Pivot(carcass, "Legs", {0.0f, -0.06f, 0.03f});
    for (float side : {-1.0f, 1.0f}) {
        kit.Part(legs, "Shank", kit.stick, kit.beak, {side * 0.03f, -0.035f, 0.0f}, {0.013f, 0.08f, 0.013f},
                 {-25.0f, 0.0f, side * 12.0f});
        // The toes sit 0.032, 0.040 and 0.048 from the centre line, mirrored by `side`.
        for (int toe = -1; toe <= 1; ++toe)
            kit.Part(legs, "Toe", kit.stick, kit.beak, {side * (0.04f + toe * 0.008f), -0.075f, 0.02f},
                     {0.008f, 0.035f, 0.008f}, {-80.0f, toe * 25.0f, 0.0f});
    }
    return bird;
}
