// What the menus cost: painting the backdrop (once a run), building the main menu scene (every visit)
// and one headless frame of it.

#include "content/MenuBackdrop.h"
#include "platform/scene/Engine.h"
#include "platform/services/StandardSubsystems.h"
#include "scenes/MainMenuScene.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MenuBackdrop(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MenuBackdrop::Make("MenuBackdrop"));
}
BENCHMARK(BM_MenuBackdrop)->Unit(benchmark::kMillisecond);

// Loads the main menu again and again (the backdrop is painted in the first load only).
void BM_MainMenuLoad(benchmark::State& state) {
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    AddStandardSubsystems(engine);
    engine.Scenes().Register("MainMenu", MainMenuScene::Build);
    engine.Scenes().LoadScene("MainMenu");
    engine.Step();
    for (auto _ : state) {
        engine.Scenes().LoadScene("MainMenu");
        engine.Step();
    }
}
BENCHMARK(BM_MainMenuLoad)->Unit(benchmark::kMicrosecond);

void BM_MainMenuFrame(benchmark::State& state) {
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    AddStandardSubsystems(engine);
    engine.Scenes().Register("MainMenu", MainMenuScene::Build);
    engine.Scenes().LoadScene("MainMenu");
    engine.Step();
    for (auto _ : state)
        engine.Step();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace
