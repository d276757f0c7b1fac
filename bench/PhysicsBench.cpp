/*
 * Measures the physics queries and stepping against one small level: a ray cast, a character
 * walking along a wall, a character meeting a staircase, and a fixed step with resting bodies.
 * BuildWorld registers and loads the level and returns its player, which belongs to the scene. The
 * cases then call the controller or the physics world directly, so no other frame work is timed.
 */
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/StandardSubsystems.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
// A small level: 100 x 100 ground, a ring of 64 crates and walls, a staircase, a trigger and a player.
CharacterController* BuildWorld(Engine& engine) {
    // The builder writes the controller into this local through a reference, so the scene has to
    // be built before the function returns.
    CharacterController* player = nullptr;
    engine.Scenes().Register("Bench", [&player](Scene& s) {
        auto box = [&s](const char* name, Vector3 at, Vector3 size) {
            SceneObject& o = s.CreateObject(name);
            o.GetTransform().SetPosition(at);
            return &o.AddComponent<BoxCollider>(size);
        };
        // The box is 1 thick and centred at -0.5, which puts its top at y = 0, the level the other
        // pieces stand on.
        box("Ground", {0, -0.5f, 0}, {100, 1, 100});
        for (int i = 0; i < 64; ++i) {
            float a = i * 6.2831853f / 64.0f;
            box("Crate", {std::cos(a) * 20.0f, 0.5f, std::sin(a) * 20.0f}, {1, 1, 1});
        }
        box("WallA", {10, 2, 0}, {0.2f, 4, 30});
        box("WallB", {-10, 2, 0}, {0.2f, 4, 30});
        // Each step is centred at half its height, so all of them rest on the ground. Tops climb
        // by 0.25 from 0.25 to 2, and the first front face is at z = 4.8.
        for (int i = 0; i < 8; ++i)
            box("Step", {0, 0.125f * (i + 1), 5.0f + 0.4f * i}, {4, 0.25f * (i + 1), 0.4f});
        box("Zone", {0, 1, -5}, {4, 2, 4})->SetTrigger(true);
        SceneObject& p = s.CreateObject("Player");
        p.GetTransform().SetPosition({0, 0, 0});
        player = &p.AddComponent<CharacterController>(0.4f, 2.0f, Vector3(0, 1, 0));
    });
    engine.Scenes().LoadScene("Bench");
    engine.Step();
    engine.Step();
    return player;
}

// One ray from head height across the level, hitting a crate 20 units away.
void BM_Raycast(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    AddStandardSubsystems(engine);
    BuildWorld(engine);
    PhysicsWorld& world = engine.Subsystems().Get<PhysicsWorld>();
    int hits = 0;
    for (auto _ : state) {
        // At x = 9.9 the ray reaches the near face of WallA, well before the crate at x = 20.
        auto hit = world.Raycast({0, 0.5f, 0}, {1, 0, 0.001f}, 100.0f);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit"] = hits > 0 ? 1 : 0;
}
BENCHMARK(BM_Raycast);

// One grounded walking Move per iteration, back and forth along a wall (slide, ground probe, snap).
void BM_CharacterMove(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    AddStandardSubsystems(engine);
    CharacterController* player = BuildWorld(engine);
    // With a radius of 0.4 the player just touches WallA, whose face is at 9.9. The small downward
    // move then settles it on the ground before timing.
    player->GetTransform().SetPosition({9.5f, 0, 0});
    player->Move({0, -0.01f, 0});
    float dir = 1.0f;
    int64_t n = 0;
    for (auto _ : state) {
        // Turning every 200 moves of 0.05 keeps the walk within about 10 units of z, so it never
        // passes the wall's end at 15.
        if (++n % 200 == 0) dir = -dir;
        benchmark::DoNotOptimize(player->Move({0.05f, -0.02f, 0.05f * dir}));
    }
    state.counters["grounded"] = player->IsGrounded() ? 1 : 0;
}
BENCHMARK(BM_CharacterMove);

// One Move walking into the staircase (blocked side move, step attempt).
void BM_CharacterMoveUpStairs(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    AddStandardSubsystems(engine);
    CharacterController* player = BuildWorld(engine);
    for (auto _ : state) {
        state.PauseTiming();
        // The reset is needed on every iteration, or later moves would start from wherever the
        // last one ended. At z = 4.5 the player's radius reaches 4.9, so it starts in contact with
        // the first step.
        player->GetTransform().SetPosition({0, 0, 4.5f});
        player->Move({0, -0.01f, 0});
        state.ResumeTiming();
        benchmark::DoNotOptimize(player->Move({0, -0.02f, 0.05f}));
    }
}
BENCHMARK(BM_CharacterMoveUpStairs);

// A fixed step with the player in a trigger and 20 crates resting on the ground.
void BM_FixedStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    AddStandardSubsystems(engine);
    BuildWorld(engine);
    Scene& scene = engine.Scenes().ActiveScene();
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = scene.CreateObject("Body");
        // Five columns and four rows, 1.5 apart, keep the spheres of radius 0.4 from touching each
        // other. They start 0.1 above the ground.
        o.GetTransform().SetPosition({-5.0f + (i % 5) * 1.5f, 0.5f, -15.0f + (i / 5) * 1.5f});
        o.AddComponent<SphereCollider>(0.4f);
        o.AddComponent<Rigidbody>(2.0f);
    }
    PhysicsWorld& world = engine.Subsystems().Get<PhysicsWorld>();
    // These 120 steps simulate 2.4 seconds, so the drop and settling of the bodies are over before
    // measuring begins.
    for (int i = 0; i < 120; ++i)
        world.FixedStep(0.02f);
    for (auto _ : state)
        world.FixedStep(0.02f);
}
BENCHMARK(BM_FixedStep)->Unit(benchmark::kMicrosecond);
} // namespace
