/*
 * Checks how the navigation mesh follows the scenes that use it: baking from the sources in a
 * scene, reusing an earlier bake, and the moment a new mesh replaces the old one. Apart from the
 * box case, the tests build scenes through the engine, step it and query the NavMesh subsystem,
 * which outlives the scenes, so its bake and cache-hit counts run on across loads within a test.
 * SamplePosition is the probe for whose mesh is in use; in the background cases the two grounds
 * lie 200 units apart, so a hit at one centre can't come from the other.
 */
#include "EngineFixture.h"
#include "NavFixtures.h"

#include "platform/nav/NavMesh.h"
#include "platform/log/LogRecorder.h"
#include "platform/nav/NavMeshSource.h"

#include <chrono>
#include <thread>

using namespace NavFixtures;

namespace {
// A scene whose ground is a NavMeshSource holding the plane fixture, baked by the builder.
void BuildDesert(Scene& scene, Vector3 groundAt) {
    const NavMeshBuildInput plane = Plane();
    SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition(groundAt);
    ground.AddComponent<NavMeshSource>(plane.vertices, plane.indices);
    // The bake gathers the sources already in the scene, so it has to come after the ground is
    // created, placed and given its mesh.
    scene.GetEngine().Subsystems().Get<NavMesh>().BakeScene(scene);
}
} // namespace

using NavMeshScene = EngineFixture;

TEST_F(NavMeshScene, ReloadingTheSceneReusesTheCachedBake) {
    LoadAndStep("Desert", [](Scene& s) { BuildDesert(s, Vector3::Zero); });
    NavMesh& nav = engine.Subsystems().Get<NavMesh>();
    ASSERT_TRUE(nav.HasMesh());
    EXPECT_EQ(nav.BakeCount(), 1);
    EXPECT_EQ(nav.CacheHits(), 0);

    // Loading by name runs the same build function again, so identical triangles are submitted;
    // the bake count stays at 1 and the request shows up as a cache hit.
    engine.Scenes().LoadScene("Desert");
    Step();
    EXPECT_EQ(nav.BakeCount(), 1) << "the same geometry must not be baked twice in a run";
    EXPECT_EQ(nav.CacheHits(), 1);
    EXPECT_TRUE(nav.HasMesh());
    EXPECT_EQ(nav.CalculatePath({-18, 0, -18}, {18, 0, 18}).status, NavMeshPathStatus::Complete);
}

TEST_F(NavMeshScene, DifferentGeometryOrSettingsBakeAgain) {
    NavMesh& nav = engine.Subsystems().Get<NavMesh>();
    LoadAndStep("A", [](Scene& s) { BuildDesert(s, Vector3::Zero); });
    // Half a unit of offset is enough to make the input differ, because the ground's position is
    // part of what is baked.
    LoadAndStep("B", [](Scene& s) { BuildDesert(s, {0.5f, 0, 0}); });
    EXPECT_EQ(nav.BakeCount(), 2);
    // The same triangles as scene A, gathered by hand: a hit.
    NavMeshBuildInput in = Plane();
    ASSERT_TRUE(nav.Bake(in));
    EXPECT_EQ(nav.CacheHits(), 1);
    // Only a setting changes here, so a third bake shows that the settings count in the cache
    // lookup along with the triangles.
    in.settings.agentRadius = 1.0f;
    ASSERT_TRUE(nav.Bake(in));
    EXPECT_EQ(nav.BakeCount(), 3);
    EXPECT_EQ(nav.CacheHits(), 1);
}

TEST_F(NavMeshScene, SourcesAreCollectedInWorldSpace) {
    LoadAndStep("Moved", [](Scene& s) {
        SceneObject& root = s.CreateObject("Level");
        root.GetTransform().SetPosition({100, 0, 0});
        SceneObject& ground = s.CreateObject("Ground", &root.GetTransform());
        // The parent's 100 along x and the child's local 5 along y put the plane at (100, 5, 0).
        // It reaches 20 units each way, so the probe at x = 110 lands on it.
        ground.GetTransform().SetLocalPosition({0, 5, 0});
        const NavMeshBuildInput plane = Plane();
        ground.AddComponent<NavMeshSource>(plane.vertices, plane.indices);
        // Inactive objects do not count.
        SceneObject& hidden = s.CreateObject("Hidden");
        hidden.AddComponent<NavMeshSource>(plane.vertices, plane.indices);
        hidden.SetActive(false);
        s.GetEngine().Subsystems().Get<NavMesh>().BakeScene(s);
    });
    NavMesh& nav = engine.Subsystems().Get<NavMesh>();
    const std::optional<Vector3> p = nav.SamplePosition({110, 5, 3}, 1.0f);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->x, 110.0f, 0.01f);
    EXPECT_NEAR(p->y, 5.0f, 0.25f);
    // The hidden source sits at the origin; had it been gathered, this probe would find ground.
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 2.0f).has_value());
}

TEST_F(NavMeshScene, LoadingASceneWithoutGroundLeavesNoMesh) {
    NavMesh& nav = engine.Subsystems().Get<NavMesh>();
    LoadAndStep("Desert", [](Scene& s) { BuildDesert(s, Vector3::Zero); });
    ASSERT_TRUE(nav.HasMesh());
    // This build function never calls BakeScene, so the desert's mesh has to go with the scene
    // change itself, not through another bake.
    LoadAndStep("Menu", [](Scene&) {});
    EXPECT_FALSE(nav.HasMesh());
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 2.0f).has_value());
}

TEST(NavMeshSourceBox, TopIsWalkableAndSidesBlock) {
    NavMeshBuildInput in;
    NavMeshSource box;
    box.SetBox({10, 2, 10});
    // A box 2 high raised by 1 spans y = 0 to 2. The later probe at y = 0 with a range of 1 can't
    // reach the top, so it would succeed only if the underside counted as ground.
    in.AddMesh(box.Vertices(), box.Indices(), Matrix4x4::Translate({0, 1, 0}));
    NavMesh nav;
    ASSERT_TRUE(nav.Bake(in));
    const std::optional<Vector3> top = nav.SamplePosition({0, 2, 0}, 0.5f);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->y, 2.0f, 0.25f);
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1.0f).has_value()) << "the underside is not ground";
}

TEST_F(NavMeshScene, ASceneLoadedAfterAMenuGetsItsMesh) {
    NavMesh& nav = engine.Subsystems().Get<NavMesh>();
    LoadAndStep("Menu", [](Scene&) {});
    LoadAndStep("Desert", [](Scene& s) { BuildDesert(s, Vector3::Zero); });
    EXPECT_TRUE(nav.HasMesh()) << "unloading the menu must not drop the mesh the desert just baked";
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 1.0f).has_value());
}

TEST_F(NavMeshScene, ASceneBuiltInTheBackgroundTakesOverTheMeshOnlyWhenItIsActivated) {
    NavMesh& nav = engine.Subsystems().Get<NavMesh>();
    LoadAndStep("Here", [](Scene& s) { BuildDesert(s, Vector3::Zero); });
    engine.Scenes().Register("There", [](Scene& s) { BuildDesert(s, {200, 0, 0}); });
    auto op = engine.Scenes().LoadSceneAsync("There");
    // With activation held back the new scene is built but not current, so its bake is already
    // counted while queries still go to the first mesh.
    op->allowSceneActivation = false;
    Step(3);
    ASSERT_GE(op->progress, 0.9f);
    EXPECT_EQ(nav.BakeCount(), 2);
    // Still the old scene's mesh while it is loaded.
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 1.0f).has_value());
    EXPECT_FALSE(nav.SamplePosition({200, 0, 0}, 1.0f).has_value());
    op->allowSceneActivation = true;
    Step();
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1.0f).has_value());
    EXPECT_TRUE(nav.SamplePosition({200, 0, 0}, 1.0f).has_value());
}

// The bake runs on a worker while the rest of the scene is built; its line is written when the main
// thread takes the mesh, and the mesh waits for its scene.
TEST_F(NavMeshScene, ABakeStartedDuringABuildIsTakenWithItsLineAndWaitsForItsScene) {
    LogRecorder lines;
    NavMesh& nav = engine.Subsystems().Get<NavMesh>();
    LoadAndStep("Here", [](Scene& s) { BuildDesert(s, Vector3::Zero); });
    ASSERT_EQ(lines.Count("NavMesh: baked"), 1);
    engine.Scenes().Register("There", [](Scene& s) { BuildDesert(s, {200, 0, 0}); });
    auto op = engine.Scenes().LoadSceneAsync("There");
    op->allowSceneActivation = false;
    Step();
    // The loop sleeps without stepping the engine, so the main thread doesn't take the finished
    // mesh before the log is checked.
    while (nav.Baking())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(lines.Count("NavMesh: baked"), 1) << "not written from the worker";
    EXPECT_TRUE(nav.FinishBake());
    EXPECT_EQ(lines.Count("NavMesh: baked"), 2);
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 1.0f).has_value()) << "the loaded scene keeps its mesh";
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(nav.SamplePosition({200, 0, 0}, 1.0f).has_value());
    EXPECT_EQ(nav.BakeCount(), 2);
}
