/*
 * Places terrain, mesh, sphere, capsule and box colliders in small scenes and compares ray hits,
 * bounds and a character's height with values worked out by hand. A build function handed to
 * LoadAndStep creates the objects and, where needed, stores pointers to their components; the test
 * then queries the engine's PhysicsWorld. Collider setters are expected to show in the next query,
 * while a changed transform scale is followed by SyncTransforms first.
 */
#include "PhysicsFixture.h"

#include "platform/log/LogRecorder.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

#include <cmath>

namespace {
class ColliderTest : public PhysicsFixture {};

/// Heights of a terrain that rises 0.5 per column along x: h(x, z) = 0.5 * x.
std::vector<float> Ramp(int columns, int rows) {
    // Samples are stored row by row with x running fastest: in Ramp(5, 4) the point x = 2, z = 1
    // is element 1 * 5 + 2 = 7, with height 1. The cast makes the multiplication size_t instead of
    // int.
    std::vector<float> h(static_cast<size_t>(columns) * rows);
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x)
            h[static_cast<size_t>(z) * columns + x] = 0.5f * x;
    return h;
}
} // namespace

TEST_F(ColliderTest, TerrainGridStartsAtTheObjectOrigin) {
    TerrainCollider* terrain = nullptr;
    LoadAndStep("Terrain", [&](Scene& s) {
        SceneObject& o = s.CreateObject("Terrain");
        o.GetTransform().SetPosition({10, 2, 20});
        // 5 x 4 points, 2 x 3 cells: spans x 10..18, z 20..29, heights 2..4.
        terrain = &o.AddComponent<TerrainCollider>(5, 4, Ramp(5, 4), Vector2(2, 3));
    });
    struct Case {
        float x, z;
    };
    // Grid point (i, j) is at (10 + 2i, 20 + 3j) with height 2 + 0.5i, so the surface is
    // y = 2 + 0.25 (x - 10) everywhere on the grid: corners, middle and between points.
    const Case cases[] = {{10.01f, 20.01f}, {14, 25}, {17.99f, 28.99f}, {11, 21.5f}};
    // At (14, 25) the ray must land at y = 2 + 0.25 * 4 = 3. The two corner cases stay 0.01 inside
    // the grid so that rounding cannot turn them into misses.
    for (const Case& c : cases) {
        auto hit = World().Raycast({c.x, 50, c.z}, Vector3::Down);
        ASSERT_TRUE(hit) << c.x << ", " << c.z;
        EXPECT_NEAR(hit->point.y, 2.0f + 0.25f * (c.x - 10.0f), 1e-3f) << c.x << ", " << c.z;
        EXPECT_EQ(hit->collider.Get(), terrain);
        // Slope 0.5 per 2 units along x: normal leans toward -x.
        EXPECT_NEAR(hit->normal.x, -0.25f / std::sqrt(1.0f + 0.0625f), 1e-3f);
    }
    EXPECT_FALSE(World().Raycast({9.5f, 50, 25}, Vector3::Down)) << "nothing before the first column";
    EXPECT_FALSE(World().Raycast({14, 50, 29.5f}, Vector3::Down)) << "nothing past the last row";
    Bounds b = terrain->GetBounds();
    EXPECT_NEAR(b.Min().x, 10.0f, 1e-3f);
    EXPECT_NEAR(b.Max().z, 29.0f, 1e-3f);
    EXPECT_NEAR(b.Max().y, 4.0f, 0.05f);
}

TEST_F(ColliderTest, CharacterWalksOnTerrainAndMesh) {
    CharacterController* cc = nullptr;
    LoadAndStep("Hills", [&](Scene& s) {
        // Gentle terrain rising 0.1 per unit along z, from z = 0 to 20.
        std::vector<float> h(21 * 21);
        // Height depends on z only and reaches 2 in the last row, at z = 20. That matches the mesh
        // floor, so the character crosses the seam without a step.
        for (int z = 0; z < 21; ++z)
            for (int x = 0; x < 21; ++x)
                h[z * 21 + x] = 0.1f * z;
        SceneObject& t = s.CreateObject("Terrain");
        t.GetTransform().SetPosition({-10, 0, 0});
        t.AddComponent<TerrainCollider>(21, 21, std::move(h), Vector2(1, 1));
        // A flat mesh floor beyond it at height 2, z 20..30.
        SceneObject& m = s.CreateObject("Floor");
        // Both triangles share the diagonal from vertex 0 to vertex 2 and have the same winding:
        // (second - first) x (third - first) points up, (0, 200, 0) for 0, 2, 1. Swapping two
        // indices of one triangle would flip its face.
        m.AddComponent<MeshCollider>(
            std::vector<Vector3>{{-10, 2, 20}, {10, 2, 20}, {10, 2, 30}, {-10, 2, 30}},
            std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
        cc = &AddCharacter(s, {0, 0.2f, 1});
    });
    // The feet start at 0.2 while the slope at z = 1 is 0.1 high. Ten moves without horizontal
    // speed let gravity close that gap before the walk.
    Walk(*cc, Vector3::Zero, 10);
    ASSERT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(cc->GetTransform().Position().y, 0.1f, 0.03f);
    Walk(*cc, {0, 0, 4}, 60 * 6);
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_GT(cc->GetTransform().Position().z, 22.0f);
    EXPECT_NEAR(cc->GetTransform().Position().y, 2.0f, 0.03f);
}

TEST_F(ColliderTest, ShapesFollowCentreScaleAndParameters) {
    SphereCollider* sphere = nullptr;
    CapsuleCollider* capsule = nullptr;
    LoadAndStep("Shapes", [&](Scene& s) {
        SceneObject& a = s.CreateObject("Sphere");
        a.GetTransform().SetPosition({0, 0, 10});
        a.GetTransform().SetLocalScale({1, 3, 1});
        sphere = &a.AddComponent<SphereCollider>(0.5f, Vector3(0, 0, -1));
        SceneObject& b = s.CreateObject("Capsule");
        b.GetTransform().SetPosition({5, 0, 0});
        capsule = &b.AddComponent<CapsuleCollider>(0.5f, 3.0f);
    });
    // Centre scaled with the transform (z scale 1): sphere centre at z = 9, radius 0.5 * 3.
    auto hit = World().Raycast({0, 0, 0}, Vector3::Forward);
    ASSERT_TRUE(hit);
    // The radius takes the factor 3 from the y scale even though the ray runs along z, so uneven
    // scale still gives a round sphere.
    EXPECT_NEAR(hit->distance, 9.0f - 1.5f, 1e-3f);
    // Capsule: total height 3, so its top is at 1.5.
    auto top = World().Raycast({5, 10, 0}, Vector3::Down);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->point.y, 1.5f, 1e-3f);

    // No step or sync follows these setters, so the rays must see the new sizes at once: 9 - 1 * 3
    // = 6 to the sphere, and 4 / 2 = 2 for the capsule's top.
    sphere->SetRadius(1.0f);
    capsule->SetHeight(4.0f);
    EXPECT_NEAR(World().Raycast({0, 0, 0}, Vector3::Forward)->distance, 6.0f, 1e-3f);
    EXPECT_NEAR(World().Raycast({5, 10, 0}, Vector3::Down)->point.y, 2.0f, 1e-3f);

    sphere->GetTransform().SetLocalScale({1, 1, 1});
    World().SyncTransforms();
    EXPECT_NEAR(World().Raycast({0, 0, 0}, Vector3::Forward)->distance, 8.0f, 1e-3f);
    Bounds b = sphere->GetBounds();
    EXPECT_NEAR(b.center.z, 9.0f, 1e-3f);
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-3f);
}

TEST_F(ColliderTest, SharedMaterialIsComparableByPointer) {
    auto mud = std::make_shared<PhysicsMaterial>("Mud", 0.9f, 0.0f);
    auto wood = std::make_shared<PhysicsMaterial>("Wood", 0.5f, 0.1f);
    LoadAndStep("Floors", [&](Scene& s) {
        AddBox(s, "MudPatch", {0, -0.5f, 0}, {4, 1, 4}).SetSharedMaterial(mud);
        AddBox(s, "Deck", {4, -0.5f, 0}, {4, 1, 4}).SetSharedMaterial(wood);
        AddBox(s, "Path", {8, -0.5f, 0}, {4, 1, 4});
    });
    // The boxes meet at x = 2 and x = 6, so rays at 0, 4 and 8 land mid-box. A collider must lie
    // under x, because the hit is dereferenced directly.
    auto under = [this](float x) {
        return World().Raycast({x, 1, 0}, Vector3::Down)->collider->SharedMaterial();
    };
    EXPECT_EQ(under(0), mud);
    EXPECT_EQ(under(4), wood);
    EXPECT_EQ(under(8), PhysicsMaterial::Default());
    EXPECT_EQ(under(8)->Name(), "Default");
}

TEST_F(ColliderTest, BadMeshAndTerrainLogAndStayEmpty) {
    // Declared before the load so that it is already in place for warnings raised while the
    // components are created.
    LogRecorder recorder;
    MeshCollider* mesh = nullptr;
    TerrainCollider* terrain = nullptr;
    LoadAndStep("Bad", [&](Scene& s) {
        // Index 5 is out of range for two vertices, and a 3 x 3 terrain needs nine heights but
        // gets two.
        mesh = &s.CreateObject("Mesh").AddComponent<MeshCollider>(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}},
                                                                  std::vector<uint32_t>{0, 1, 5});
        terrain = &s.CreateObject("Terrain").AddComponent<TerrainCollider>(3, 3, std::vector<float>{1, 2},
                                                                           Vector2(1, 1));
    });
    EXPECT_TRUE(mesh->Indices().empty());
    EXPECT_EQ(terrain->Columns(), 0);
    EXPECT_GE(recorder.Count(LogLevel::Warning), 2);
    // This point would lie over the first cell of a valid 3 x 3 grid, so a miss shows that no
    // partial surface was built. Both empty components still count as colliders.
    EXPECT_FALSE(World().Raycast({0.5f, 5, 0.5f}, Vector3::Down));
    EXPECT_EQ(World().ColliderCount(), 2u);
}
