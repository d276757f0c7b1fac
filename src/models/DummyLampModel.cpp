/*
 * Builds a post, arm and brace from wooden sticks and hangs a LanternModel from the hook, placing
 * them all by the two constants below. No Light is added here; the lamp only carries the place for
 * one.
 */
#include "models/DummyLampModel.h"

#include "models/LanternModel.h"
#include "models/ModelKit.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {
constexpr float kPostHeight = 1.95f;
constexpr float kReach = 0.42f;
} // namespace

SceneObject& DummyLampModel::Build(Scene& scene, Transform* parent) {
    const ModelKit& kit = scene.GetEngine().Assets().Get<ModelKit>();
    SceneObject& post = scene.CreateObject("DummyLampModel", parent);
    kit.Part(post, "Post", kit.stick, kit.wood, {0.0f, kPostHeight * 0.5f, 0.0f}, {0.1f, kPostHeight, 0.1f});
    // The extra 0.08 makes the arm span Z -0.04 to 0.46, from inside the post to just past the
    // hook.
    kit.Part(post, "Arm", kit.stick, kit.wood, {0.0f, kPostHeight - 0.1f, kReach * 0.5f},
             {0.06f, kReach + 0.08f, 0.06f}, {90.0f, 0.0f, 0.0f});
    kit.Part(post, "Brace", kit.stick, kit.wood, {0.0f, kPostHeight - 0.28f, 0.13f}, {0.045f, 0.38f, 0.045f},
             {45.0f, 0.0f, 0.0f});
    kit.Part(post, "Hook", kit.stick, kit.steel, {0.0f, kPostHeight - 0.17f, kReach}, {0.015f, 0.1f, 0.015f});
    for (int i = 0; i < 3; ++i)
        kit.Part(post, "Stone", kit.pebble, i % 2 ? kit.stone : kit.darkStone,
                 {(i - 1) * 0.15f, 0.05f, (i == 1 ? 0.14f : -0.08f)}, {0.22f, 0.13f, 0.2f});
    // This height, 1.73, is the hook's lower end: its centre is at 1.78 and it is 0.1 long.
    LanternModel::Build(post, {0.0f, kPostHeight - 0.22f, kReach});
    return post;
}
