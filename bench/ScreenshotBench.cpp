// Encoding a 1280x720 screenshot of the level-1 gameplay view (High quality) to a PNG file.

#include "audio/AudioManager.h"
#include "core/GameData.h"
#include "platform/log/Log.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/services/StandardSubsystems.h"
#include "scenes/GamePlayScene.h"

#include "RenderBenchSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Renders five frames of level 1 and returns the last one's pixels. The engine is local, but the
// return value is read from the context's framebuffer before the engine is destroyed.
std::vector<uint8_t> GameplayPixels(OffscreenContext& context) {
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    AddStandardSubsystems(engine);
    engine.SetScreenSize(kWidth, kHeight);
    // This flag is static and outlives the engine, so it is switched back on below for benchmarks
    // that run later in the same process.
    AudioManager::IsMusicOn = false;
    engine.Assets().Get<GameData>().SelectedLevel = 1;
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    renderer.SetQuality(QualityLevel::High);
    renderer.SetOutput(context.Framebuffer(), kWidth, kHeight);
    engine.Scenes().Register("GamePlay", GamePlayScene::Build);
    engine.Scenes().LoadScene("GamePlay");
    for (int i = 0; i < 5; ++i)
        engine.Step();
    // Waits for the drawing to complete before the pixels are read.
    context.Finish();
    AudioManager::IsMusicOn = true;
    return context.ReadPixels();
}

void BM_ScreenshotEncode(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto context = RenderBenchSupport::CreateContext(state, kWidth, kHeight);
    if (!context) return;
    // The frame is rendered once, ahead of the loop, so its cost stays out of the encoding time.
    const std::vector<uint8_t> pixels = GameplayPixels(*context);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("wickmaw-shot-" + std::to_string(::getpid()) + ".png")).string();
    // Each pass writes to the same path, so the time includes file output and the size read
    // afterwards is that of one image.
    for (auto _ : state)
        benchmark::DoNotOptimize(PngWriter::Write(path, kWidth, kHeight, pixels));
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    state.SetLabel("budget <= 40 ms");
    std::filesystem::remove(path);
}
BENCHMARK(BM_ScreenshotEncode)->Unit(benchmark::kMillisecond);

} // namespace
