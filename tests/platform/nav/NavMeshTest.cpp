#include "NavFixtures.h"

#include "platform/log/LogRecorder.h"
#include "platform/nav/NavMesh.h"

#include <gtest/gtest.h>

using namespace NavFixtures;

namespace {
// The plane's edge at x = 20 pulled in by the agent radius (0.4, rounded up to 2 cells of 0.3).
constexpr float kShoreX = 19.4f;

class NavMeshQueries : public ::testing::Test {
protected:
    NavMeshQueries() { Log::SetConsoleEnabled(false); }
    ~NavMeshQueries() override { Log::SetConsoleEnabled(true); }
    NavMesh nav;
};
} // namespace

TEST_F(NavMeshQueries, PathAcrossTheOpenPlaneIsCompleteAndStraight) {
    ASSERT_TRUE(nav.Bake(Plane()));
    // 40 units at 0.3 cells is more than one 128-cell tile: the path crosses tile seams.
    EXPECT_GT(nav.TileCount(), 1);
    const NavMeshPath path = nav.CalculatePath({-18, 0, -18}, {18, 0, 18});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_EQ(path.corners.size(), 2u) << "open ground needs no corners between start and end";
    EXPECT_LT(FlatDistance(path.corners.front(), {-18, 0, -18}), 0.05f);
    EXPECT_LT(FlatDistance(path.corners.back(), {18, 0, 18}), 0.05f);
    EXPECT_NEAR(path.Length(), Vector3::Distance({-18, 0, -18}, {18, 0, 18}), 0.5f);
}

TEST_F(NavMeshQueries, PathThroughTheLCorridorTurnsAtTheBend) {
    ASSERT_TRUE(nav.Bake(LCorridor()));
    const NavMeshPath path = nav.CalculatePath({2, 0, 2}, {28, 0, 28});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    for (const Vector3& c : path.corners)
        EXPECT_TRUE(InLCorridor(c)) << c;
    // Cutting straight across would be about 36.8; the corridor forces roughly 26 + 26.
    EXPECT_GT(path.Length(), 45.0f);
    EXPECT_LT(path.Length(), 53.0f);
}

TEST_F(NavMeshQueries, PathToTheIslandIsPartialAndEndsAtTheNearShore) {
    ASSERT_TRUE(nav.Bake(PlaneWithIsland()));
    const NavMeshPath path = nav.CalculatePath({0, 0, 0}, {30, 0, 0});
    ASSERT_EQ(path.status, NavMeshPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    const Vector3 end = path.corners.back();
    EXPECT_NEAR(end.x, kShoreX, 0.35f);
    EXPECT_NEAR(end.z, 0.0f, 0.5f);
    // The island itself is on the mesh: only the gap stops the path.
    EXPECT_TRUE(nav.SamplePosition({30, 0, 0}, 1.0f).has_value());
}

TEST_F(NavMeshQueries, PathWithAnEndOffTheMeshIsInvalid) {
    ASSERT_TRUE(nav.Bake(PlaneWithIsland()));
    for (const Vector3& to : {Vector3{100, 0, 100}, Vector3{0, 30, 0}}) {
        const NavMeshPath path = nav.CalculatePath({0, 0, 0}, to);
        EXPECT_EQ(path.status, NavMeshPathStatus::Invalid) << to;
        EXPECT_TRUE(path.corners.empty());
    }
    EXPECT_EQ(nav.CalculatePath({100, 0, 100}, {0, 0, 0}).status, NavMeshPathStatus::Invalid);
}

TEST_F(NavMeshQueries, SamplePositionFindsTheNearestPointOnlyWithinRange) {
    ASSERT_TRUE(nav.Bake(PlaneWithIsland()));
    struct Case {
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 expected; // checked in x and z when found
    };
    const Case cases[] = {
        {{3, 1, -4}, 2.0f, true, {3, 0, -4}},        // just above the ground
        {{3, -1, -4}, 2.0f, true, {3, 0, -4}},       // just below it
        {{3, 5, -4}, 2.0f, false, {}},               // too high above
        {{26, 0, 12}, 3.0f, false, {}},              // off the corner, out of range
        {{22, 0, 12}, 3.0f, true, {kShoreX, 0, 12}}, // off the edge, pulled onto it
        {{22, 0, 0}, 3.0f, true, {kShoreX, 0, 0}},   // in the gap, nearer the plane than the island
        {{22, 0, 0}, 2.0f, false, {}},               // same point, range too short for either shore
    };
    for (const Case& c : cases) {
        const std::optional<Vector3> p = nav.SamplePosition(c.point, c.maxDistance);
        ASSERT_EQ(p.has_value(), c.found) << c.point << " within " << c.maxDistance;
        if (!p) continue;
        EXPECT_NEAR(p->x, c.expected.x, 0.35f) << c.point;
        EXPECT_NEAR(p->z, c.expected.z, 0.35f) << c.point;
        EXPECT_LE(Vector3::Distance(*p, c.point), c.maxDistance);
    }
}

TEST_F(NavMeshQueries, QueriesWithoutAMeshFindNothing) {
    EXPECT_FALSE(nav.HasMesh());
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 10.0f).has_value());
    EXPECT_EQ(nav.CalculatePath({0, 0, 0}, {1, 0, 1}).status, NavMeshPathStatus::Invalid);
}

TEST_F(NavMeshQueries, BadInputIsRefusedWithAnError) {
    LogRecorder log;
    NavMeshBuildInput outOfRange = Plane();
    outOfRange.indices.back() = 999;
    NavMeshBuildInput ragged = Plane();
    ragged.indices.pop_back();
    NavMeshBuildInput empty;
    for (const NavMeshBuildInput* in : {&outOfRange, &ragged, &empty}) {
        log.Clear();
        EXPECT_FALSE(nav.Bake(*in));
        EXPECT_FALSE(nav.HasMesh());
        EXPECT_GE(log.Count("NavMesh:"), 1);
    }
}

TEST_F(NavMeshQueries, UnusableSettingsFallBackToTheDefaults) {
    LogRecorder log;
    NavMeshBuildInput in = Plane();
    in.settings.cellSize = 0.0f;
    in.settings.maxVertsPerPoly = 12;
    ASSERT_TRUE(nav.Bake(in));
    EXPECT_EQ(log.Count("cellSize"), 1);
    EXPECT_EQ(log.Count("maxVertsPerPoly"), 1);
    EXPECT_EQ(nav.CalculatePath({-18, 0, -18}, {18, 0, 18}).status, NavMeshPathStatus::Complete);
}

TEST_F(NavMeshQueries, ADownwardFacingFloorIsNotWalkable) {
    NavMeshBuildInput in;
    AddQuad(in.vertices, in.indices, -10, -10, 10, 10);
    for (size_t t = 0; t < in.indices.size(); t += 3)
        std::swap(in.indices[t + 1], in.indices[t + 2]);
    EXPECT_FALSE(nav.Bake(in));
}

TEST_F(NavMeshQueries, ABoxOnThePlaneIsWalkedAround) {
    NavMeshBuildInput in = Plane();
    // A 10 x 4 x 10 block in the middle, too tall to climb.
    const std::vector<Vector3> box = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5},
                                      {-5, 4, -5}, {5, 4, -5}, {5, 4, 5}, {-5, 4, 5}};
    const std::vector<int> faces = {4, 7, 6, 4, 6, 5, 0, 4, 5, 0, 5, 1, 2, 6, 7,
                                    2, 7, 3, 3, 7, 4, 3, 4, 0, 1, 5, 6, 1, 6, 2};
    in.AddMesh(box, faces);
    ASSERT_TRUE(nav.Bake(in));
    const NavMeshPath path = nav.CalculatePath({-15, 0, 0}, {15, 0, 0});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_GE(path.corners.size(), 4u);
    for (const Vector3& c : path.corners)
        EXPECT_TRUE(std::abs(c.x) > 5.0f || std::abs(c.z) > 5.0f) << c;
    EXPECT_GT(path.Length(), 30.5f);
    // The roof is a separate, unreachable area; ground next to the wall is cut back by the radius.
    EXPECT_EQ(nav.CalculatePath({-15, 0, 0}, {0, 4, 0}).status, NavMeshPathStatus::Partial);
}
