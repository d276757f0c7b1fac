// The first load of the gameplay scene in a fresh engine (level 1, to its first frame): the world, the
// navigation bake and the level's sounds. Arg: the sound cache on disk, 0 none (every clip rendered on
// the workers), 1 cold (rendered and written), 2 warm (read back from an earlier run); 3 every clip already
// in memory (what the load costs without any sound work).
// Counter main_cpu_ms: main-thread CPU of the load.

#include "content/SoundLibrary.h"
#include "core/GameData.h"
#include "level/ClipTable.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Engine.h"
#include "platform/services/StandardSubsystems.h"
#include "scenes/SceneCatalog.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

namespace {
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_FirstGameplayLoad(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const int cache = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / ("wickmaw_bench_sounds_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    double cpu = 0.0;
    bool warmed = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (cache == 1) std::filesystem::remove_all(dir);
        if (cache == 2 && !warmed) {
            SoundLibrary warm(ClipTable::Recipes(), dir.string());
            warm.Preload();
            // The navigation mesh of an earlier start.
            Engine engine;
            AddStandardSubsystems(engine);
            engine.Subsystems().Get<NavMesh>().CacheOnDisk((dir / "navmesh").string());
            engine.Assets().Get<GameData>().SelectedLevel = 1;
            RegisterScenes(engine.Scenes(), StartOptions{});
            engine.Scenes().LoadScene("GamePlay");
            engine.Step();
            warmed = true;
        }
        {
            Engine engine;
            AddStandardSubsystems(engine);
            if (cache == 1 || cache == 2) {
                ClipTable::Library(engine).CacheOnDisk(dir.string());
                engine.Subsystems().Get<NavMesh>().CacheOnDisk((dir / "navmesh").string());
            }
            if (cache == 3) ClipTable::Library(engine).Preload();
            engine.Assets().Get<GameData>().SelectedLevel = 1;
            RegisterScenes(engine.Scenes(), StartOptions{});
            state.ResumeTiming();
            const double cpuStart = ThreadCpuMs();
            engine.Scenes().LoadScene("GamePlay");
            engine.Step();
            cpu += ThreadCpuMs() - cpuStart;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    state.counters["main_cpu_ms"] = benchmark::Counter(cpu / static_cast<double>(state.iterations()));
    const char* labels[] = {"no disk cache", "cold disk cache", "warm disk cache (budget <= 120 ms on 2 cores)",
                            "sounds in memory"};
    state.SetLabel(labels[cache]);
}
BENCHMARK(BM_FirstGameplayLoad)->DenseRange(0, 3)->Iterations(8)->Unit(benchmark::kMillisecond);
} // namespace
