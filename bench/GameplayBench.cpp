// Frame time of the gameplay test stretch (dunes, rocks, cacti, house, tower; day or night look) rendered
// offscreen at 1280x720 for each quality level, with every player effect on (bloom, look-up table,
// shadows) and with all of them off.
//
// WICKMAW_RENDER_SHOT=dir also writes each case to dir/gameplay-<quality>-<day|night>-<effects>.png.

#include "audio/AudioManager.h"
#include "core/GameData.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/services/StandardSubsystems.h"
#include "scenes/GamePlayScene.h"

#include "RenderBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Args: quality level, game level (1 = day, 5 = night), player effects on (1) or off (0).
void BM_GameplayFrame(benchmark::State& state) {
    const auto quality = static_cast<QualityLevel>(state.range(0));
    const int level = int(state.range(1));
    const bool effects = state.range(2) != 0;
    auto context = RenderBenchSupport::CreateContext(state, kWidth, kHeight);
    if (!context) return;
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    AddStandardSubsystems(engine);
    engine.SetScreenSize(kWidth, kHeight);
    AudioManager::IsMusicOn = false; // no clip mixing in a render measurement
    GameData& data = engine.Assets().Get<GameData>();
    data.SelectedLevel = level;
    data.BloomEffects = data.ImageEffects = data.UseShadows = effects;
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    renderer.SetQuality(quality);
    renderer.SetOutput(context->Framebuffer(), kWidth, kHeight);
    engine.Scenes().Register("GamePlay", GamePlayScene::Build);
    engine.Scenes().LoadScene("GamePlay");
    for (int i = 0; i < 5; ++i)
        engine.Step();
    context->Finish();

    for (auto _ : state) {
        engine.Step();
        context->Finish();
    }
    state.SetLabel(std::string(RenderBenchSupport::QualityName(quality)) + (level <= 4 ? " day" : " night") +
                   (effects ? " effects" : " plain"));
    if (const char* dir = std::getenv("WICKMAW_RENDER_SHOT"))
        context->WritePng(std::string(dir) + "/gameplay-" + RenderBenchSupport::QualityName(quality) +
                          (level <= 4 ? "-day" : "-night") + (effects ? "-effects" : "-plain") + ".png");
    AudioManager::IsMusicOn = true;
}
BENCHMARK(BM_GameplayFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace
