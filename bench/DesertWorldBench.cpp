// Building the playable desert (terrain, colliders, buildings, level anchors) into an empty scene, and
// baking its navigation mesh from scratch.

#include "platform/nav/NavMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "scenes/desert/DesertWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_BuildDesertWorld(benchmark::State& state) {
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(engine, "Desert");
        state.ResumeTiming();
        benchmark::DoNotOptimize(BuildDesertWorld(*scene));
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildDesertWorld)->Unit(benchmark::kMillisecond);

void BM_BakeDesertWorld(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh engine each time: the navigation service caches bakes for the run.
        auto engine = std::make_unique<Engine>(std::make_unique<FixedClock>(1.0 / 60.0));
        auto scene = std::make_unique<Scene>(*engine, "Desert");
        BuildDesertWorld(*scene);
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine->Subsystems().Get<NavMesh>().BakeScene(*scene));
        state.PauseTiming();
        scene.reset();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BakeDesertWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
