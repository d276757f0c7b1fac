// One headless engine frame with the standard subsystems and a small live scene (camera, light, canvas,
// a text, a trigger, a playing source) among switched-off objects of every kind a system keeps a list of:
// renderers, lights, cameras, particle systems, indicator targets, audio sources, triggers, UI graphics and
// selectables. The frame should cost the same whatever the number of idle objects.
//
// Arg: idle objects.

#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenIndicatorLayer.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/StandardSubsystems.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

using Dress = std::function<void(SceneObject&)>;

// The list is built on the first call and shared afterwards. BuildIdle takes its length from here,
// so a new kind added to the list joins the rotation without any other change.
const std::vector<Dress>& Kinds() {
    static const std::vector<Dress> kinds = {
        [](SceneObject& o) { o.AddComponent<MeshRenderer>(); },
        [](SceneObject& o) { o.AddComponent<Light>(LightType::Point); },
        [](SceneObject& o) { o.AddComponent<Camera>(); },
        [](SceneObject& o) { o.AddComponent<ParticleSystem>(); },
        [](SceneObject& o) { o.AddComponent<OffscreenIndicatorTarget>(); },
        [](SceneObject& o) { o.AddComponent<AudioSource>(); },
        [](SceneObject& o) { o.AddComponent<BoxCollider>().SetTrigger(true); },
    };
    return kinds;
}

// Hands the canvas back through the reference, since the idle buttons are created under the same
// canvas as the live label.
void BuildLiveScene(Scene& s, SceneObject*& canvas) {
    s.CreateObject("Camera").AddComponent<Camera>();
    s.CreateObject("Sun").AddComponent<Light>(LightType::Directional);
    s.CreateObject("Trigger").AddComponent<BoxCollider>().SetTrigger(true);
    s.CreateObject("Hum").AddComponent<AudioSource>();
    SceneObject& c = s.CreateObject("Canvas");
    c.AddComponent<RectTransform>();
    c.AddComponent<Canvas>();
    SceneObject& label = s.CreateObject("Label", &c.GetTransform());
    label.AddComponent<RectTransform>().SetSizeDelta({300, 40});
    label.AddComponent<Text>().SetText("Find the radio");
    canvas = &c;
}

void BuildIdle(Scene& s, SceneObject& canvas, int idle) {
    const auto& kinds = Kinds();
    // The extra slot stands for the UI button, which needs a canvas parent and several components
    // and so doesn't fit the list. With seven kinds, i % 8 picks a list entry for 0 to 6 and the
    // button for 7. For 500 objects that makes 63 of each of the first four kinds and 62 of each
    // of the rest, buttons included.
    const int kindsWithUi = int(kinds.size()) + 1;
    for (int i = 0; i < idle; ++i) {
        const int kind = i % kindsWithUi;
        if (kind == int(kinds.size())) {
            SceneObject& o = s.CreateObject("IdleButton", &canvas.GetTransform());
            o.AddComponent<RectTransform>().SetSizeDelta({40, 40});
            o.AddComponent<Image>();
            o.AddComponent<Button>();
            o.SetActive(false);
            continue;
        }
        SceneObject& o = s.CreateObject("Idle");
        kinds[size_t(kind)](o);
        // Switched off only once its component is attached, so the object is created active and
        // then goes idle, as a live one would.
        o.SetActive(false);
    }
}

void BM_FrameWithIdleObjects(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    AddStandardSubsystems(engine);
    engine.SetScreenSize(1280, 720);
    // The returned layer isn't used. The call is made for its effect on the engine, before the
    // scene brings in any indicator target.
    engine.Subsystems().Get<OffscreenIndicatorLayer>(engine);
    const int idle = int(state.range(0));
    engine.Scenes().Register("Idle", [idle](Scene& s) {
        // BuildLiveScene must run first: canvas is null until it returns, and BuildIdle takes it
        // by reference.
        SceneObject* canvas = nullptr;
        BuildLiveScene(s, canvas);
        BuildIdle(s, *canvas, idle);
    });
    engine.Scenes().LoadScene("Idle");
    // Three untimed frames let first-frame work on the new objects finish, so that the loop sees
    // the steady state.
    for (int i = 0; i < 3; ++i)
        engine.Step();
    for (auto _ : state)
        engine.Step();
    state.counters["idle"] = idle;
}
// The multiplier steps through powers of 4 between the two ends, which gives 500, 1024, 4096,
// 16384 and 32000 objects.
BENCHMARK(BM_FrameWithIdleObjects)->RangeMultiplier(4)->Range(500, 32000)->Unit(benchmark::kMicrosecond);

} // namespace
