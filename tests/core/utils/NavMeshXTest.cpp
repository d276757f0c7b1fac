/*
 * Checks path and random point queries on a baked mesh made of a plane and a separate island. The
 * fixture loads a scene with an agent, bakes the mesh and places the agent on it; the tests then
 * query the helpers and read their results, log lines and debug lines.
 */
#include "EngineFixture.h"

#include "core/utils/NavMeshX.h"
#include "platform/log/LogRecorder.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/scene/DebugLines.h"
#include "platform/nav/NavFixtures.h"

using Ombrel::Extensions::NavMeshX;

namespace {
class NavQueries : public EngineFixture {
protected:
    // The warp comes after the bake, since the agent needs a mesh to be placed on. The scene owns
    // the returned agent.
    NavMeshAgent& AgentOnPlaneWithIsland() {
        NavMeshAgent* agent = nullptr;
        LoadAndStep("S", [&](Scene& s) { agent = &s.CreateObject("Enemy").AddComponent<NavMeshAgent>(); });
        engine.Subsystems().Get<NavMesh>().Bake(NavFixtures::PlaneWithIsland());
        agent->Warp(Vector3(0, 0, 0));
        Step();
        return *agent;
    }
};
} // namespace

TEST_F(NavQueries, PathToAnIslandIsNotReachableAndSaysSo) {
    NavMeshAgent& agent = AgentOnPlaneWithIsland();
    LogRecorder log;
    EXPECT_FALSE(NavMeshX::PathIsReachable(agent, Vector3(30, 0, 0)));
    EXPECT_EQ(log.Count("Path Is Not Reachable!"), 1);
    EXPECT_TRUE(NavMeshX::PathIsReachable(agent, Vector3(10, 0, 10)));
    EXPECT_EQ(log.Count("Valid Path Found!"), 1);
}

TEST_F(NavQueries, RandomPointLandsOnTheMeshNearTheCircle) {
    AgentOnPlaneWithIsland();
    Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        Vector3 hit(9, 9, 9);
        ASSERT_TRUE(NavMeshX::GetRandomPoint(Vector3(5, 0, 5), hit, 6.0f, true));
        // Allows 6 for the circle, another 6 for the search around the chosen point and 0.5 of
        // slack, 12.5 in all.
        EXPECT_LE(Vector3::Distance(Vector3(hit.x, 0, hit.z), Vector3(5, 0, 5)), 6.0f + 6.0f + 0.5f);
        // Keeps the hits off the island, which lies around x = 30.
        EXPECT_LE(std::fabs(hit.x), 20.5f);
    }
    EXPECT_EQ(engine.Subsystems().Get<DebugLines>().Lines().size(), 20u);
}

TEST_F(NavQueries, RandomPointAtAZeroCentreIsTheCentreAndFarAwayFindsNothing) {
    AgentOnPlaneWithIsland();
    Vector3 hit(1, 1, 1);
    ASSERT_TRUE(NavMeshX::GetRandomPoint(Vector3(0, 0, 0), hit, 3.0f));
    EXPECT_LT(Vector3::Distance(Vector3(hit.x, 0, hit.z), Vector3(0, 0, 0)), 0.5f);
    EXPECT_FALSE(NavMeshX::GetRandomPoint(Vector3(500, 0, 500), hit, 3.0f));
    // A failed search overwrites the out value with zero.
    EXPECT_TRUE(Vector3::ExactlyEquals(hit, Vector3(0, 0, 0)));
}
