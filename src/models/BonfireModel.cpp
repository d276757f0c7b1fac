/*
 * Builds the camp fire from kit parts: a stone ring with ash, a tepee of logs and a spit, each
 * group under its own joint. Positions are worked out from the constants above the builders, and
 * variation comes from the loop index, so nothing is random. Two empty joints mark where the
 * flames and the bird belong.
 */
#include "models/BonfireModel.h"

#include "models/ModelKit.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

namespace {
constexpr float kRingRadius = 0.75f;
constexpr int kStones = 11;
constexpr float kLogLength = 0.9f;
constexpr float kLogTilt = 30.0f;
constexpr float kSpitHalf = 0.95f;
constexpr float kSpitHeight = 1.08f;

void BuildRing(const ModelKit& kit, SceneObject& fire) {
    SceneObject& stones = ModelKit::Pivot(fire, "Stones", Vector3::Zero);
    for (int i = 0; i < kStones; ++i) {
        // Eleven stones stand about 32.7 degrees apart. The count is odd, so the alternating
        // colours meet in two dark neighbours, the last stone and the first.
        const float angle = i * 360.0f / kStones;
        // Uneven sizes without a random source: the same fire every build.
        const float grow = 1.0f + 0.18f * std::sin(i * 2.3f);
        // Height scales with the stone, so large and small ones sit equally deep.
        const Vector3 at = Quaternion::Euler(0.0f, angle, 0.0f) * Vector3{0.0f, 0.09f * grow, kRingRadius};
        kit.Part(stones, "Stone", kit.pebble, i % 2 ? kit.stone : kit.darkStone, at,
                 Vector3{0.32f, 0.22f, 0.26f} * grow,
                 {0.0f, angle + 15.0f * std::cos(i * 1.7f), 8.0f * std::sin(i * 1.1f)});
    }
    kit.Part(fire, "Ash", kit.cylinder, kit.ash, {0.0f, 0.015f, 0.0f}, {1.25f, 0.03f, 1.25f});
}

void BuildLogs(const ModelKit& kit, SceneObject& fire) {
    SceneObject& logs = ModelKit::Pivot(fire, "Logs", Vector3::Zero);
    for (float yaw : {40.0f, -40.0f})
        kit.Part(logs, "Charred", kit.stick, kit.charred, {0.0f, 0.07f, 0.0f}, {0.12f, 1.0f, 0.12f},
                 {90.0f, yaw, 0.0f});
    // Leaning in so their tops meet over the middle.
    const float tilt = kLogTilt * Mathf::kDeg2Rad;
    // The height where the logs meet: 0.9 * cos 30 + 0.03 = 0.81, which leaves each log's foot
    // 0.03 above the ground.
    const float top = kLogLength * std::cos(tilt) + 0.03f;
    for (int i = 0; i < 5; ++i) {
        const float yaw = i * 72.0f + 10.0f;
        const Quaternion turn = Quaternion::Euler(-kLogTilt, yaw, 0.0f);
        // Parts are placed by their centre, so this steps half a log back down from the meeting
        // point. The centre lands 0.42 up and 0.225 out, and the foot 0.45 out, inside the 0.75
        // ring.
        const Vector3 centre = Vector3{0.0f, top, 0.0f} - turn * Vector3{0.0f, kLogLength * 0.5f, 0.0f};
        kit.Part(logs, "Log", kit.stick, i % 2 ? kit.wood : kit.charred, centre, {0.1f, kLogLength, 0.1f},
                 {-kLogTilt, yaw, 0.0f});
    }
}

void BuildSpit(const ModelKit& kit, SceneObject& fire) {
    SceneObject& spit = ModelKit::Pivot(fire, "Spit", Vector3::Zero);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * kSpitHalf;
        kit.Part(spit, "Post", kit.stick, kit.wood, {x, kSpitHeight * 0.5f, 0.0f},
                 {0.07f, kSpitHeight, 0.07f});
        // Each prong leans towards the side it is offset to, so the pair opens upwards as a V and
        // cradles the bar.
        for (float lean : {-1.0f, 1.0f})
            kit.Part(spit, "Fork", kit.stick, kit.wood, {x, kSpitHeight + 0.08f, lean * 0.04f},
                     {0.045f, 0.2f, 0.045f}, {lean * 28.0f, 0.0f, 0.0f});
    }
    // Rolled 90 degrees to lie along X; at 2.2 long it reaches 0.15 past each post, which leaves
    // room for the crank.
    kit.Part(spit, "SpitBar", kit.stick, kit.wood, {0.0f, kSpitHeight + 0.02f, 0.0f},
             {0.04f, 2.0f * kSpitHalf + 0.3f, 0.04f}, {0.0f, 0.0f, 90.0f});
    kit.Part(spit, "Crank", kit.stick, kit.wood, {kSpitHalf + 0.14f, kSpitHeight - 0.06f, 0.0f},
             {0.03f, 0.16f, 0.03f});
    // At the bar's height, with the yaw turning its +Z along the bar.
    ModelKit::Pivot(spit, "BirdPoint", {0.0f, kSpitHeight + 0.02f, 0.0f}, {0.0f, 90.0f, 0.0f});
}
} // namespace

SceneObject& BonfireModel::Build(Scene& scene, Transform* parent) {
    const ModelKit& kit = scene.GetEngine().Assets().Get<ModelKit>();
    SceneObject& fire = scene.CreateObject("BonfireModel", parent);
    BuildRing(kit, fire);
    BuildLogs(kit, fire);
    BuildSpit(kit, fire);
    ModelKit::Pivot(fire, "FirePoint", {0.0f, 0.25f, 0.0f});
    return fire;
}
