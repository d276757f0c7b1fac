/*
 * Measures navigation on a generated desert: baking the mesh, repeating a bake from the cache,
 * finding one long path, sampling points and moving a crowd of agents. All cases share the
 * geometry from Desert, and DuneHeight gives both its vertices and the heights of the query
 * points, so the queries stay close to the baked surface. The query cases bake before their loop
 * and time only the calls that follow. Nothing is drawn from a random source, so runs can be
 * compared with each other.
 */
#include "platform/log/Log.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/BakedNavMesh.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuildInput.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/StandardSubsystems.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
constexpr float kWorld = 300.0f;
constexpr float kSpacing = 2.0f; // one triangle pair per 2 x 2 units
constexpr int kBuildings = 24;

// The three waves add up to at most 4.7 units above or below zero.
float DuneHeight(float x, float z) {
    return 3.0f * std::sin(x * 0.045f) * std::cos(z * 0.038f) + 1.2f * std::sin(x * 0.11f + z * 0.07f) +
           0.5f * std::cos(x * 0.23f - z * 0.19f);
}

// 300 x 300 rolling dunes (45,000 triangles) with box buildings sunk into the sand.
NavMeshBuildInput Desert() {
    NavMeshBuildInput in;
    const int n = static_cast<int>(kWorld / kSpacing);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            in.vertices.push_back({x * kSpacing, DuneHeight(x * kSpacing, z * kSpacing), z * kSpacing});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Vertices lie row by row, n + 1 to a row, with n = 150 here. The first cell therefore
            // has a = 0, b = 1, c = 151 and d = 152. Both triangles must keep this winding: the
            // cross product of their edges points up, and swapping two indices would turn a face
            // downwards.
            const int a = z * (n + 1) + x, b = a + 1, c = a + (n + 1), d = c + 1;
            in.indices.insert(in.indices.end(), {a, c, d, a, d, b});
        }
    NavMeshSource box;
    for (int i = 0; i < kBuildings; ++i) {
        // A fixed scatter, away from the diagonal the path query walks.
        const float x = 20.0f + std::fmod(i * 97.0f, 260.0f);
        // Stepping by 97 and 53 modulo 260 scatters the boxes between 20 and 280 on both axes.
        // Building 3 lands at x = 51, z = 210 and measures 6 by 12 on the ground.
        const float z = 20.0f + std::fmod(i * 53.0f + 31.0f, 260.0f);
        const Vector3 size{6.0f + (i % 3) * 3.0f, 6.0f, 6.0f + (i % 4) * 2.0f};
        // One source is refilled for each building, so its mesh has to be added before the next
        // SetBox replaces it.
        box.SetBox(size);
        const Matrix4x4 at = Matrix4x4::TRS({x, DuneHeight(x, z) + 1.0f, z},
                                            Quaternion::Euler(0.0f, i * 23.0f, 0.0f), Vector3::One);
        in.AddMesh(box.Vertices(), box.Indices(), at);
    }
    return in;
}

Vector3 OnGround(float x, float z) {
    return {x, DuneHeight(x, z), z};
}

void BM_BakeDesert(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const NavMeshBuildInput in = Desert();
    const int threads = static_cast<int>(state.range(0));
    int tiles = 0, polys = 0, maxVerts = 0;
    for (auto _ : state) {
        auto baked = BakedNavMesh::Bake(in, threads);
        // SkipWithError doesn't leave the loop body, so the lines below still need their own
        // checks for a null result.
        if (!baked) state.SkipWithError("bake failed");
        tiles = baked ? baked->TileCount() : 0;
        polys = baked ? baked->PolygonCount() : 0;
        maxVerts = baked ? baked->MaxTileVertices() : 0;
    }
    state.counters["triangles"] = static_cast<double>(in.TriangleCount());
    state.counters["tiles"] = tiles;
    state.counters["polygons"] = polys;
    state.counters["maxTileVerts"] = maxVerts;
}
BENCHMARK(BM_BakeDesert)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a scene reload pays: hashing the gathered geometry and a cache lookup.
void BM_BakeDesertCached(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const NavMeshBuildInput in = Desert();
    NavMesh nav;
    // This first bake fills the cache that the timed calls use. The geometry is also built
    // beforehand, so generating it isn't measured.
    if (!nav.Bake(in)) state.SkipWithError("bake failed");
    for (auto _ : state)
        benchmark::DoNotOptimize(nav.Bake(in));
    state.counters["bakes"] = nav.BakeCount();
}
BENCHMARK(BM_BakeDesertCached)->Unit(benchmark::kMillisecond);

void BM_PathAcrossDesert(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    NavMesh nav;
    if (!nav.Bake(Desert())) state.SkipWithError("bake failed");
    // The ends lie near opposite corners, about 409 units apart in a straight line, which is a
    // yardstick for the length counter.
    const Vector3 from = OnGround(4, 6), to = OnGround(296, 292);
    NavMeshPath path;
    for (auto _ : state) {
        path = nav.CalculatePath(from, to);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["complete"] = path.status == NavMeshPathStatus::Complete ? 1 : 0;
    state.counters["corners"] = static_cast<double>(path.corners.size());
    state.counters["length"] = path.Length();
}
BENCHMARK(BM_PathAcrossDesert)->Unit(benchmark::kMicrosecond);

void BM_SamplePosition(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    NavMesh nav;
    if (!nav.Bake(Desert())) state.SkipWithError("bake failed");
    int i = 0;
    for (auto _ : state) {
        // Both factors share no divisor with 280, so x and z each take 280 different values from
        // 10 to 289 before they repeat. For i = 8 the point is x = 26, z = 218.
        const float x = 10.0f + (i * 37 % 280), z = 10.0f + (i * 61 % 280);
        benchmark::DoNotOptimize(nav.SamplePosition({x, DuneHeight(x, z) + 1.0f, z}, 2.0f));
        ++i;
    }
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);

// One navigation frame for 50 agents walking to random spots over the desert (new goals on arrival).
void BM_Update50Agents(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    AddStandardSubsystems(engine);
    constexpr int kAgents = 50;
    engine.Scenes().Register("Desert", [](Scene& s) {
        const NavMeshBuildInput in = Desert();
        SceneObject& ground = s.CreateObject("Ground");
        ground.AddComponent<NavMeshSource>(in.vertices, in.indices);
        // The bake comes after the ground and before the agents, so the mesh already exists when
        // they are added.
        s.GetEngine().Subsystems().Get<NavMesh>().BakeScene(s);
        for (int i = 0; i < kAgents; ++i) {
            SceneObject& o = s.CreateObject("Agent");
            o.GetTransform().SetPosition(OnGround(30.0f + (i % 10) * 25.0f, 30.0f + (i / 10) * 50.0f));
            o.AddComponent<NavMeshAgent>();
        }
    });
    engine.Scenes().LoadScene("Desert");
    engine.Step();
    NavMesh& nav = engine.Subsystems().Get<NavMesh>();
    std::vector<NavMeshAgent*> agents;
    for (auto& o : engine.Scenes().ActiveScene().Objects())
        if (auto* a = o->GetComponent<NavMeshAgent>()) agents.push_back(a);
    uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps, which this generator relies on. The top 24 bits fit a float
        // exactly and are scaled to the range from 10 to 290.
        seed = seed * 1664525u + 1013904223u;
        return 10.0f + static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 280.0f;
    };
    auto retarget = [&](NavMeshAgent* a) {
        // Separate declarators fix the order in which x and z are drawn. As arguments of a single
        // call they could be evaluated in either order, and goals might differ between compilers.
        const float x = next(), z = next();
        a->SetDestination(OnGround(x, z));
    };
    for (NavMeshAgent* a : agents)
        retarget(a);
    int64_t frames = 0;
    for (auto _ : state) {
        nav.Tick(1.0f / 60.0f);
        // Arrivals are checked every 30 ticks, half a simulated second, inside the timed loop, so
        // the cost of new goals counts too. An agent still waiting for its path is left alone.
        if (++frames % 30 == 0)
            for (NavMeshAgent* a : agents)
                if (!a->PathPending() && a->HasPath() && a->RemainingDistance() < 1.0f) retarget(a);
    }
    int moving = 0;
    for (NavMeshAgent* a : agents)
        moving += a->Velocity().Magnitude() > 0.5f ? 1 : 0;
    state.counters["agents"] = nav.AgentCount();
    state.counters["movingAtEnd"] = moving;
}
BENCHMARK(BM_Update50Agents)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
