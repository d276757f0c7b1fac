#include "core/GameData.h"
#include "core/PlayerSettings.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/StandardSubsystems.h"
#include "scenes/SceneCatalog.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {
// The measured frames, apart so a profiler can collect only them
// (valgrind --tool=callgrind --toggle-collect='*SteadyFrames*').
[[gnu::noinline]] void SteadyFrames(benchmark::State& state, Engine& engine) {
    for (auto _ : state) engine.Step();
}

// One headless frame of the gameplay scene (game logic, physics, navigation, UI layout; no drawing).
void GameLogicFrames(benchmark::State& state, bool captions) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    AddStandardSubsystems(engine);
    engine.Assets().Get<GameData>().SelectedLevel = static_cast<int>(state.range(0));
    PlayerSettings::Of(engine).Set(PlayerSettings::Value::Captions, captions ? 1.0f : 0.0f);
    RegisterScenes(engine.Scenes(), StartOptions{});
    engine.Scenes().LoadScene("GamePlay");
    for (int i = 0; i < 120; ++i) engine.Step();
    SteadyFrames(state, engine);
    state.SetLabel(state.range(0) == 1 ? "budget <= 15 us on 2 cores" : "budget <= 25 us on 2 cores");
}

void BM_GameLogicFrame(benchmark::State& state) {
    GameLogicFrames(state, false);
}
// Level 4 has the bird flock in the air, 8 the enemy, 9 the creature.
BENCHMARK(BM_GameLogicFrame)->Arg(1)->Arg(4)->Arg(5)->Arg(8)->Arg(9)->Unit(benchmark::kMicrosecond);
// The same stretch of play in every run (600 frames after the warm-up), for a profiler's counts; the
// plain benchmark above plays on for as many frames as its timing needs, through later parts of the level.
BENCHMARK(BM_GameLogicFrame)
    ->Name("BM_GameLogicFrameFixedCount")
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(9)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// The same with captions on: level 5 has the whispering, 8 the enemy's steps and chase.
void BM_GameLogicFrameCaptions(benchmark::State& state) {
    GameLogicFrames(state, true);
}
BENCHMARK(BM_GameLogicFrameCaptions)->Arg(5)->Arg(8)->Unit(benchmark::kMicrosecond);

// Loading the gameplay scene again, once its navigation mesh and sounds are cached for the run.
void BM_GameplayReload(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    AddStandardSubsystems(engine);
    RegisterScenes(engine.Scenes(), StartOptions{});
    engine.Scenes().LoadScene("GamePlay");
    engine.Step();
    for (auto _ : state) {
        engine.Scenes().LoadScene("GamePlay");
        engine.Step();
    }
    state.SetLabel("budget <= 10 ms");
}
BENCHMARK(BM_GameplayReload)->Unit(benchmark::kMillisecond);
} // namespace
