/*
 * Runs navigation agents through whole engine frames on small flat grounds and checks where they
 * stop, how fast they move and what they report about their path. A test bakes a ground and places
 * its agent inside the scene builder, asks for a destination, then steps the engine. Requests are
 * answered during later steps, so tests that read the path early wait for it with
 * StepUntilPathReady. Frame loops count 60 steps as one second. Positions are mostly compared in x
 * and z, which leaves small height differences of the baked surface out of the result.
 */
#include "EngineFixture.h"
#include "NavFixtures.h"

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

#include <cmath>

using namespace NavFixtures;

namespace {
class NavMeshAgentTest : public EngineFixture {
protected:
    /// Loads a scene with `ground` baked and one agent at `start`, turned to a fixed heading.
    NavMeshAgent& Spawn(const NavMeshBuildInput& ground, Vector3 start) {
        // The bake comes before the agent is added, so the component starts its life with a mesh
        // to join. ASSERT_TRUE fits inside the lambda because it returns void; it would not
        // compile directly in Spawn, which returns a reference.
        Scene& scene = LoadAndStep("Nav", [&](Scene& s) {
            ASSERT_TRUE(s.GetEngine().Subsystems().Get<NavMesh>().Bake(ground));
            SceneObject& o = s.CreateObject("Creature");
            o.GetTransform().SetPosition(start);
            o.GetTransform().SetEulerAngles(kHeading);
            o.AddComponent<NavMeshAgent>();
        });
        // The scene holds a single object, so the front one is the agent.
        return *scene.Objects().front()->GetComponent<NavMeshAgent>();
    }
    /// Steps until the agent's path is ready (or a second has passed).
    void StepUntilPathReady(NavMeshAgent& agent) {
        // The limit of 60 steps turns a path that never arrives into a failed check in the caller
        // instead of an endless loop.
        for (int i = 0; i < 60 && agent.PathPending(); ++i)
            Step();
    }
    Vector3 Position(NavMeshAgent& agent) { return agent.GetTransform().Position(); }

    // A yaw that matches neither route in the tests comparing rotations, so an agent that turned
    // to face its path would be noticed.
    const Vector3 kHeading{0.0f, 37.0f, 0.0f};
};
} // namespace

TEST_F(NavMeshAgentTest, JoinsTheMeshWhereItStands) {
    NavMeshAgent& agent = Spawn(Plane(), {-10, 0, -10});
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_LT(FlatDistance(Position(agent), {-10, 0, -10}), 0.01f);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    // kNoDistance marks "no path" and is not a measured length, so it is compared exactly.
    EXPECT_EQ(agent.RemainingDistance(), NavMeshAgent::kNoDistance);
    EXPECT_EQ(agent.Velocity(), Vector3::Zero);
}

TEST_F(NavMeshAgentTest, ReachesTheDestinationAndStopsWithinStoppingDistance) {
    // A new scene is loaded for either stopping distance, so the second pass does not inherit the
    // first agent's path or speed.
    for (float stopping : {0.0f, 2.5f}) {
        SCOPED_TRACE(stopping);
        NavMeshAgent& agent = Spawn(Plane(), {-10, 0, -10});
        const Quaternion rotation = agent.GetTransform().Rotation();
        agent.SetStoppingDistance(stopping);
        const Vector3 goal{12, 0, 8};
        ASSERT_TRUE(agent.SetDestination(goal));
        // The goal is about 28.4 units away (22 in x, 18 in z), so 12 seconds suffice for an
        // average of 2.4 units per second.
        StepSeconds(12.0);

        const float left = FlatDistance(Position(agent), goal);
        EXPECT_LE(left, stopping + 0.1f);
        // With 2.5 the agent must end between 1.25 and 2.6 units from the goal. With 0 the lower
        // bound would demand that it miss the goal, so it is skipped.
        if (stopping > 0.0f) {
            EXPECT_GT(left, stopping * 0.5f) << "it should halt early, not walk to the goal";
        }
        EXPECT_LT(agent.Velocity().Magnitude(), 0.01f);
        // Arriving does not clear the path: it stays readable, with its status, until something
        // drops it.
        EXPECT_TRUE(agent.HasPath());
        EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
        EXPECT_LE(agent.RemainingDistance(), stopping + 0.1f);
        EXPECT_EQ(agent.GetTransform().Rotation(), rotation) << "agents never turn their object";
        // Still there a while later.
        const Vector3 rest = Position(agent);
        // A second sample catches slow drift or circling around the goal that one reading would
        // pass.
        StepSeconds(1.0);
        EXPECT_LT(FlatDistance(Position(agent), rest), 0.01f);
    }
}

TEST_F(NavMeshAgentTest, RemainingDistanceIsUnknownUntilThePathIsReadyThenShrinks) {
    NavMeshAgent& agent = Spawn(Plane(), {-15, 0, -15});
    // An accepted request is not yet a path. Until a step answers it, the agent is pending and has
    // neither a path nor a distance.
    ASSERT_TRUE(agent.SetDestination({15, 0, 15}));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), NavMeshAgent::kNoDistance);

    StepUntilPathReady(agent);
    ASSERT_TRUE(agent.HasPath());
    float previous = agent.RemainingDistance();
    EXPECT_NEAR(previous, Vector3::Distance({-15, 0, -15}, {15, 0, 15}), 1.0f);
    for (int i = 0; i < 8; ++i) {
        StepSeconds(0.5);
        const float now = agent.RemainingDistance();
        // Half a second must take off more than 0.5 units, so progress averages over 1 unit per
        // second in all eight samples, including the one with the start from rest.
        EXPECT_LT(now, previous - 0.5f) << "after " << (i + 1) * 0.5 << " s";
        // It tracks the agent: what is left is the straight line to the goal on open ground.
        EXPECT_NEAR(now, FlatDistance(Position(agent), {15, 0, 15}), 0.3f);
        previous = now;
    }
    EXPECT_GT(agent.Velocity().Magnitude(), 3.0f);
    EXPECT_LE(agent.Velocity().Magnitude(), agent.Speed() + 0.01f);
    // The next corner on open ground is the goal itself.
    EXPECT_LT(FlatDistance(agent.SteeringTarget(), {15, 0, 15}), 0.1f);
}

TEST_F(NavMeshAgentTest, FollowsTheLCorridorWithoutLeavingIt) {
    // Start and goal lie in different legs, so the straight line between them leaves the floor and
    // the agent has to round the bend.
    NavMeshAgent& agent = Spawn(LCorridor(), {2, 0, 2});
    ASSERT_TRUE(agent.SetDestination({28, 0, 28}));
    StepUntilPathReady(agent);
    // The first corner is the inside of the bend, not the goal.
    EXPECT_LT(agent.SteeringTarget().z, 27.0f);
    EXPECT_LT(agent.SteeringTarget().x, 4.5f);
    // The position is checked after each frame, because a corner cut for a few frames would not
    // show in the final position. The assertion stops at the first frame outside.
    for (int frame = 0; frame < 60 * 25; ++frame) {
        Step();
        ASSERT_TRUE(InLCorridor(Position(agent))) << Position(agent) << " at frame " << frame;
    }
    // Without this, an agent that never moved would pass the loop above.
    EXPECT_LT(FlatDistance(Position(agent), {28, 0, 28}), 0.2f);
}

TEST_F(NavMeshAgentTest, ToTheIslandThePathIsPartialAndEndsAtTheShore) {
    NavMeshAgent& agent = Spawn(PlaneWithIsland(), {0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({30, 0, 0})) << "the island is on the mesh, so the request is accepted";
    StepUntilPathReady(agent);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
    float maxX = 0.0f;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Step();
        // Keeps the furthest x reached, since an agent that overshot the edge and came back would
        // still end in the right place.
        maxX = std::max(maxX, Position(agent).x);
    }
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
    // The floor ends at x = 20 and the mesh 0.6 before it, which gives 19.4.
    EXPECT_NEAR(Position(agent).x, 19.4f, 0.4f);
    EXPECT_LE(maxX, 20.0f) << "it never steps into the gap";
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsRefused) {
    NavMeshAgent& agent = Spawn(PlaneWithIsland(), {0, 0, 0});
    EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Invalid);
    // Half a second of frames shows that the refused request does not start a move later on.
    Step(30);
    EXPECT_LT(FlatDistance(Position(agent), {0, 0, 0}), 0.01f);
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndDropsThePath) {
    NavMeshAgent& agent = Spawn(Plane(), {-10, 0, -10});
    const Quaternion rotation = agent.GetTransform().Rotation();
    ASSERT_TRUE(agent.SetDestination({10, 0, -10}));
    // One second of walking gives the agent a path and a speed for the warp to discard.
    StepSeconds(1.0);
    // The point is 3 units above the plane; the warp succeeds and puts the object on the surface
    // below it.
    ASSERT_TRUE(agent.Warp({5, 3, 12}));
    // No frame has run: the object is already there, on the mesh.
    EXPECT_LT(FlatDistance(Position(agent), {5, 0, 12}), 0.01f);
    EXPECT_NEAR(Position(agent).y, 0.0f, 0.25f);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.GetTransform().Rotation(), rotation);
    Step(30);
    EXPECT_LT(FlatDistance(Position(agent), {5, 0, 12}), 0.01f) << "the old path must not pull it back";
    // A refused warp must leave the agent where it was, so the same position is checked again.
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
    EXPECT_LT(FlatDistance(Position(agent), {5, 0, 12}), 0.01f);
}

TEST_F(NavMeshAgentTest, StoppedAgentBrakesKeepsItsPathAndResumes) {
    NavMeshAgent& agent = Spawn(Plane(), {-15, 0, 0});
    ASSERT_TRUE(agent.SetDestination({15, 0, 0}));
    StepSeconds(2.0);
    agent.Stop();
    EXPECT_TRUE(agent.IsStopped());
    // This second is for braking. The held position is taken after it, so the next second measures
    // standing still and not the slowdown.
    StepSeconds(1.0);
    const Vector3 held = Position(agent);
    StepSeconds(1.0);
    EXPECT_LT(FlatDistance(Position(agent), held), 0.01f);
    EXPECT_LT(agent.Velocity().Magnitude(), 0.01f);
    EXPECT_TRUE(agent.HasPath());
    // No new destination is set: the agent has to finish the journey on the path it kept while
    // stopped.
    agent.Resume();
    StepSeconds(10.0);
    EXPECT_LT(FlatDistance(Position(agent), {15, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, SpeedAndAccelerationShapeTheMove) {
    NavMeshAgent& agent = Spawn(Plane(), {-15, 0, 0});
    agent.SetSpeed(2.0f);
    agent.SetAcceleration(4.0f);
    ASSERT_TRUE(agent.SetDestination({15, 0, 0}));
    StepUntilPathReady(agent);
    // The agent may already have moved in the step that delivered the path, so the bound below
    // allows two frames of acceleration: 2 x 4 / 60, about 0.133.
    Step();
    // A frame of 4 u/s^2 gives at most 1/15 u/s.
    EXPECT_LE(agent.Velocity().Magnitude(), 4.0f / 60.0f * 2.0f + 1e-3f);
    // Reaching 2 units per second at 4 takes half a second, and 3 seconds cover about 6 of the 30
    // units, so the agent is cruising and not yet braking.
    StepSeconds(3.0);
    EXPECT_NEAR(agent.Velocity().Magnitude(), 2.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesTheCrowdAndRejoinsWhenEnabled) {
    NavMeshAgent& agent = Spawn(Plane(), {0, 0, 0});
    NavMesh& nav = engine.Subsystems().Get<NavMesh>();
    EXPECT_EQ(nav.AgentCount(), 1);
    // The counts are read with no step in between, so leaving and joining must happen inside
    // SetEnabled itself.
    agent.SetEnabled(false);
    EXPECT_EQ(nav.AgentCount(), 0);
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    agent.SetEnabled(true);
    EXPECT_EQ(nav.AgentCount(), 1);
    EXPECT_TRUE(agent.SetDestination({5, 0, 5}));
}

TEST_F(NavMeshAgentTest, TwoAgentsCrossingDoNotOverlap) {
    Scene& scene = LoadAndStep("Nav", [&](Scene& s) {
        ASSERT_TRUE(s.GetEngine().Subsystems().Get<NavMesh>().Bake(Plane()));
        for (float x : {-10.0f, 10.0f}) {
            SceneObject& o = s.CreateObject("Creature");
            o.GetTransform().SetPosition({x, 0, 0});
            o.AddComponent<NavMeshAgent>();
        }
    });
    // Objects are taken in creation order: the first starts at x = -10, the second at x = 10.
    // Swapping ends along z = 0 makes them meet head on.
    NavMeshAgent& a = *scene.Objects()[0]->GetComponent<NavMeshAgent>();
    NavMeshAgent& b = *scene.Objects()[1]->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(a.SetDestination({10, 0, 0}));
    ASSERT_TRUE(b.SetDestination({-10, 0, 0}));
    float closest = 100.0f;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Step();
        closest = std::min(closest, FlatDistance(a.GetTransform().Position(), b.GetTransform().Position()));
    }
    // Two radii make 0.8, so the limit tolerates 0.2 of squeezing while they pass.
    EXPECT_GT(closest, 0.6f) << "two 0.4 radius agents walked through each other";
    EXPECT_LT(FlatDistance(a.GetTransform().Position(), {10, 0, 0}), 0.3f);
    EXPECT_LT(FlatDistance(b.GetTransform().Position(), {-10, 0, 0}), 0.3f);
}

TEST_F(NavMeshAgentTest, ATripLongerThanTheCrowdCorridorIsCompleteAndMeasuredToTheEnd) {
    // A 1400 x 4 strip cut into 16-cell tiles: more polygons end to end than a crowd corridor holds.
    NavMeshBuildInput strip;
    AddQuad(strip.vertices, strip.indices, 0.0f, 0.0f, 1400.0f, 4.0f);
    // At 0.3 units a cell a tile is 4.8 units long, so the strip spans about 292 tiles. Polygons
    // do not cross tile borders, which puts the count over 256.
    strip.settings.tileSizeCells = 16;
    NavMeshAgent& agent = Spawn(strip, {2, 0, 2});
    // Guards the premise: if the ground baked into fewer polygons, the checks below would pass
    // without testing a long trip.
    ASSERT_GT(engine.Subsystems().Get<NavMesh>().PolygonCount(), 256);
    ASSERT_TRUE(agent.SetDestination({1398, 0, 2}));
    StepUntilPathReady(agent);
    ASSERT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    EXPECT_NEAR(agent.RemainingDistance(), 1396.0f, 2.0f);
    StepSeconds(10.0);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    // The strip is straight, so what is left is simply the goal's x less the agent's. A distance
    // measured to the end of a shortened corridor would fall far short.
    EXPECT_NEAR(agent.RemainingDistance(), 1398.0f - Position(agent).x, 0.5f);
    EXPECT_GT(Position(agent).x, 30.0f);
}
