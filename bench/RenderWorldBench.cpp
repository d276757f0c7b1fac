// Per-frame cost of a scene of many mesh renderers, most of them possibly inactive: one engine frame
// headless (no GL: the renderer's and the indicator layer's update work) and with an offscreen GL output
// (gathering, culling and drawing). Inactive objects should cost nothing.
//
// Args: objects in the scene, how many of them are active.

#include "content/MeshFactory.h"
#include "platform/log/Log.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/OffscreenIndicatorLayer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

#include "RenderBenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr float kGridSize = 200.0f; // side of the square the active boxes cover, in units

// `active` small boxes on a square grid under a camera looking down on it, with switched-off boxes made
// between them up to `total` objects: the active ones stand in the same places whatever `total` is.
void BuildGrid(Scene& scene, int total, int active) {
    SceneObject& eye = scene.CreateObject("Camera");
    const float middle = kGridSize * 0.5f;
    eye.GetTransform().SetPosition({middle, 150.0f, middle - 60.0f});
    eye.GetTransform().LookAt({middle, 0.0f, middle});
    eye.AddComponent<Camera>().SetFarClipPlane(400.0f);
    SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun.AddComponent<Light>(LightType::Directional);

    const std::vector<std::shared_ptr<Mesh>> meshes = {MeshFactory::Box({0.8f, 0.8f, 0.8f}),
                                                        MeshFactory::Box({0.4f, 1.2f, 0.4f})};
    std::vector<std::shared_ptr<Material>> materials;
    for (const Color& c : {Color::Red, Color::Green, Color::Blue, Color::White}) {
        materials.push_back(std::make_shared<Material>("Standard", c));
        materials.back()->SetEnableInstancing(true);
    }
    const int every = active > 0 ? total / active : total + 1;
    const int side = int(std::ceil(std::sqrt(float(std::max(active, 1)))));
    const float spacing = kGridSize / float(side);
    for (int i = 0; i < total; ++i) {
        const int k = i / every;
        SceneObject& o = scene.CreateObject("Item");
        o.GetTransform().SetPosition({float(k % side) * spacing, 0.0f, float(k / side) * spacing});
        o.AddComponent<MeshRenderer>(meshes[size_t(k) % meshes.size()],
                                     materials[size_t(k / 7) % materials.size()]);
        o.SetActive(i % every == 0 && k < active);
    }
    scene.CreateObject("Target").AddComponent<OffscreenIndicatorTarget>();
}

void LoadGrid(Engine& engine, benchmark::State& state) {
    const int total = int(state.range(0));
    const int active = int(state.range(1));
    engine.Subsystems().Get<OffscreenIndicatorLayer>(engine);
    engine.Scenes().Register("Grid", [=](Scene& s) { BuildGrid(s, total, active); });
    engine.Scenes().LoadScene("Grid");
    for (int i = 0; i < 3; ++i)
        engine.Step();
    state.counters["active"] = active;
    state.counters["inactive"] = total - active;
}

void BM_MeshRenderersHeadlessFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    engine.Subsystems().Get<Renderer>();
    LoadGrid(engine, state);
    for (auto _ : state)
        engine.Step();
}
BENCHMARK(BM_MeshRenderersHeadlessFrame)
    ->Args({1000, 1000})
    ->Args({10000, 1000})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMicrosecond);

void BM_MeshRenderersOffscreenFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto context = RenderBenchSupport::CreateContext(state, kWidth, kHeight);
    if (!context) return;
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    renderer.SetQuality(QualityLevel::Low);
    renderer.SetOutput(context->Framebuffer(), kWidth, kHeight);
    LoadGrid(engine, state);
    context->Finish();
    for (auto _ : state) {
        engine.Step();
        context->Finish();
    }
    state.counters["draws"] = renderer.LastStats().drawCalls;
    state.counters["culled"] = renderer.LastStats().culled;
}
BENCHMARK(BM_MeshRenderersOffscreenFrame)
    ->Args({1000, 1000})
    ->Args({10000, 1000})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMicrosecond);

} // namespace
