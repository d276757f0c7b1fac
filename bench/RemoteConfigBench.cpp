// One headless gameplay frame with no fetch out (Arg 0) and while the remote configuration's fetch hangs on
// a server that accepts and never answers (Arg 1, within the client's 10 s total time-out). The
// "stalled" counter is 1 when the fetch was still out when the measurement ended.

#include "core/GameData.h"
#include "platform/log/Log.h"
#include "platform/net/HttpRemoteConfig.h"
#include "platform/scene/Engine.h"
#include "platform/services/ServicePlatform.h"
#include "platform/services/StandardSubsystems.h"
#include "scenes/SceneCatalog.h"
#include "services/LoopbackServer.h"

#include <benchmark/benchmark.h>

namespace {
void BM_FrameDuringStalledFetch(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    LoopbackServer server;
    Engine engine;
    AddStandardSubsystems(engine);
    engine.Assets().Get<GameData>().SelectedLevel = 1;
    RegisterScenes(engine.Scenes(), StartOptions{});
    engine.Scenes().LoadScene("GamePlay");
    for (int i = 0; i < 120; ++i) engine.Step();

    HttpLimits limits; // the product's limits, plus plain http to the loopback server
    limits.allowLoopbackHttp = true;
    auto* client = new HttpRemoteConfig(engine, server.Url("/stall"), limits);
    ServicePlatform::Of(engine).remoteConfig.reset(client);
    if (state.range(0) == 1) client->Fetch(std::chrono::seconds(0), [] {});

    for (auto _ : state) engine.Step();
    state.counters["stalled"] = client->LastFetchStatus() == RemoteFetchStatus::Pending ? 1 : 0;
    state.SetLabel(state.range(0) == 1 ? "fetch stalled" : "no fetch");
    ServicePlatform::Of(engine).remoteConfig.reset(); // abandons the transfer before the server goes
}
BENCHMARK(BM_FrameDuringStalledFetch)->Arg(0)->Arg(1)->MinTime(2.0)->Unit(benchmark::kMicrosecond);
} // namespace
