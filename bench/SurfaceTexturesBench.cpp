// Making every surface's texture pair (albedo and normal map, 128 texels square), as the first gameplay
// load of an engine does.

#include "content/SurfaceTextures.h"

#include <benchmark/benchmark.h>

namespace {
void BM_SurfaceTextures(benchmark::State& state) {
    for (auto _ : state) {
        SurfaceTextures textures;
        if (state.range(0) == 1) textures.Prepare();
        for (int kind = 0; kind < kSurfaceCount; ++kind)
            benchmark::DoNotOptimize(textures.Get(Surface(kind)).albedo.get());
    }
}
// Arg 0: one after the other on this thread; 1: on workers (Prepare), as the model kit makes them.
BENCHMARK(BM_SurfaceTextures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
