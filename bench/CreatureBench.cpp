#include "core/GameData.h"
#include "creatures/Enemy.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/StandardSubsystems.h"
#include "scenes/SceneCatalog.h"
#include "scenes/prefabs/EnemyPrefab.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {
// One headless gameplay frame of level 8 with `range(0)` enemies running at the player at once: level 8's
// own enemy and more of them around the camp, each searching its path to the player every frame. They
// never get to attack, so every frame is a chase frame.
void BM_EnemiesChasing(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    AddStandardSubsystems(engine);
    engine.Assets().Get<GameData>().SelectedLevel = 8;
    RegisterScenes(engine.Scenes(), StartOptions{});
    engine.Scenes().LoadScene("GamePlay");
    for (int i = 0; i < 120; ++i)
        engine.Step();

    SceneObject& props = *engine.Find("Level8/Props");
    SceneObject& route = *engine.Find("Level8/Props/EnemyWaypoints");
    SceneObject& player = *engine.FindWithTag("Player");
    SceneObject& pack = props.GetScene().CreateObject("Pack", &props.GetTransform());
    pack.SetActive(false);
    const int count = static_cast<int>(state.range(0));
    for (int i = 1; i < count; ++i) {
        // Spread out on a ring round the camp, 30 to 70 units from the player.
        const float angle = i * 2.3f, radius = 30.0f + 40.0f * (i % 4) / 3.0f;
        const Vector3 at{radius * std::sin(angle), 0.0f, radius * std::cos(angle)};
        EnemyPrefab::Link(EnemyPrefab::Build(pack, at, 0.0f, route), player, nullptr);
    }
    pack.SetActive(true);
    std::vector<Enemy*> enemies{engine.Find("Level8/Props/Enemy")->GetComponent<Enemy>()};
    for (Enemy* e : pack.GetComponentsInChildren<Enemy>())
        enemies.push_back(e);
    for (Enemy* e : enemies) {
        e->attackRange = -1.0f;
        e->ChaseAfterPlayer();
    }
    for (auto _ : state)
        engine.Step();
    state.counters["chasing"] = static_cast<double>(enemies.size());
}
BENCHMARK(BM_EnemiesChasing)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
} // namespace
