/*
 * Measures what the frame loop itself costs, once for plain Update calls and once for resuming
 * routines. Both cases load a scene through a registered builder and step the engine before
 * timing, so that loading and first-frame work stay out of the result. The timed part is then
 * nothing but whole engine steps, divided by the number of behaviours or routines.
 */
#include "platform/log/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/StandardSubsystems.h"

#include <benchmark/benchmark.h>

namespace {
struct Empty : Behaviour {
    void Update() override {}
};

struct Looper : Behaviour {
    int64_t resumes = 0;
    // Never finishes, so each routine started from it stays alive for the whole run. All of them
    // add to the one counter of the Looper they run on.
    Routine Loop() {
        for (;;) {
            ++resumes;
            co_await Wait::Frame();
        }
    }
};

// One engine frame with `n` behaviours whose Update does nothing: the loop's own cost.
void BM_FrameWithEmptyBehaviours(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    AddStandardSubsystems(engine);
    int n = static_cast<int>(state.range(0));
    engine.Scenes().Register("Bench", [n](Scene& s) {
        for (int i = 0; i < n; ++i) s.CreateObject("b").AddComponent<Empty>();
    });
    engine.Scenes().LoadScene("Bench");
    engine.Step();
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * n);
    // The value is in seconds despite its name: 10000 behaviours in a 50 microsecond frame give
    // 5e-9.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithEmptyBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Resuming routines that wait one frame each: `n` resumes per frame.
void BM_RoutineResume(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    AddStandardSubsystems(engine);
    int n = static_cast<int>(state.range(0));
    Looper* looper = nullptr;
    engine.Scenes().Register("Bench", [&looper](Scene& s) { looper = &s.CreateObject("r").AddComponent<Looper>(); });
    engine.Scenes().LoadScene("Bench");
    engine.Step();
    // The builder fills in looper, so the scene must be loaded before this line. The step after it
    // keeps the routines' first frame out of the timing.
    for (int i = 0; i < n; ++i) looper->StartRoutine(looper->Loop());
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
