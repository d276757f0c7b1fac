/*
 * Moves a SplineMover along a square path in a stepped scene and compares its position, waypoint,
 * direction and end count with values worked out by hand. With sides of 10 and a speed of 10, each
 * second covers one side, so expected positions follow from the elapsed time. The last test leaves
 * the engine out and checks the geometry of SampledPath, straight and smoothed, open and closed.
 */
#include "EngineFixture.h"

#include "platform/motion/PathContainer.h"
#include "platform/motion/SampledPath.h"
#include "platform/motion/SplineMover.h"

namespace {

/// A 10 x 10 square path (waypoints as children) and a mover at speed 10.
class SplineMoverTest : public EngineFixture {
protected:
    // Each call loads a new scene and points path and mover at its objects, so a test can call it
    // repeatedly. The end callback counts in the fixture and the count is not reset here.
    void Build(const Vector3& moverStart = Vector3::Zero) {
        LoadAndStep("S", [&](Scene& s) {
            SceneObject& pathObject = s.CreateObject("Path");
            const Vector3 corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
            for (const Vector3& c : corners)
                s.CreateObject("wp", &pathObject.GetTransform()).GetTransform().SetPosition(c);
            path = &pathObject.AddComponent<PathContainer>();
            SceneObject& moverObject = s.CreateObject("Mover");
            moverObject.GetTransform().SetPosition(moverStart);
            mover = &moverObject.AddComponent<SplineMover>();
            mover->SetPath(path);
            mover->SetSpeed(10.0f);
            mover->SetOnEndReached([this] { ++ends; });
        });
    }
    Vector3 Position() const { return mover->GetTransform().Position(); }

    PathContainer* path = nullptr;
    SplineMover* mover = nullptr;
    int ends = 0;
};

} // namespace

// The open path is 30 long and the closed one 40. After 3.5 seconds the mover has covered 35: an
// open loop is 5 into its second run, a closed one is halfway along the closing side, and
// ping-pong is back at 30 - 5 = 25, which is (5, 0, 10). After 6.5 seconds ping-pong has covered
// 65, has turned at both ends and is 5 along the first side again. The waypoint is the last one
// reached in the direction of travel, so it is still 3 just after the first turn.
TEST_F(SplineMoverTest, LoopTypesAtTheEndOfASquare) {
    struct Case {
        const char* name;
        SplineLoopType type;
        bool closed;
        double seconds;
        Vector3 position;
        bool moving;
        int ends;
        int waypoint;
        int direction;
    } cases[] = {
        {"none stops at the end", SplineLoopType::None, false, 3.5, {0, 0, 10}, false, 1, 3, 1},
        {"none, halfway", SplineLoopType::None, false, 0.5, {5, 0, 0}, true, 0, 0, 1},
        {"open loop starts over", SplineLoopType::Loop, false, 3.5, {5, 0, 0}, true, 1, 0, 1},
        {"closed loop takes the closing side", SplineLoopType::Loop, true, 3.5, {0, 0, 5}, true, 0, 3, 1},
        {"closed loop wraps", SplineLoopType::Loop, true, 4.5, {5, 0, 0}, true, 1, 0, 1},
        {"ping-pong turns back", SplineLoopType::PingPong, false, 3.5, {5, 0, 10}, true, 1, 3, -1},
        {"ping-pong passes a waypoint back",
         SplineLoopType::PingPong,
         false,
         4.5,
         {10, 0, 5},
         true,
         1,
         2,
         -1},
        {"ping-pong turns again at the start",
         SplineLoopType::PingPong,
         false,
         6.5,
         {5, 0, 0},
         true,
         2,
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Build leaves this count alone, so without the reset each case would add to the one
        // before.
        ends = 0;
        Build();
        mover->SetLoopType(c.type);
        mover->SetCloseLoop(c.closed);
        mover->StartMove();
        StepSeconds(c.seconds);
        EXPECT_LT(Vector3::Distance(Position(), c.position), 1e-3f) << Position();
        EXPECT_EQ(mover->IsMoving(), c.moving);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(mover->CurrentWaypoint(), c.waypoint);
        EXPECT_EQ(mover->Direction(), c.direction);
    }
}

TEST_F(SplineMoverTest, MovesToThePathFirstAndFacesAlongIt) {
    Build({-5, 0, 0});
    mover->SetMoveToPath(true);
    mover->SetOrientToPath(true);
    mover->StartMove();
    // No waypoint has been reached while the mover is still on its way to the path.
    EXPECT_EQ(mover->CurrentWaypoint(), -1);
    StepSeconds(0.25);
    EXPECT_TRUE(mover->IsApproachingPath());
    EXPECT_LT(Vector3::Distance(Position(), {-2.5f, 0, 0}), 1e-3f) << Position();
    // The approach of 5 units takes 0.5 seconds in all. Of the 0.75 seconds so far, 0.25 are spent
    // on the path, which gives x = 2.5.
    StepSeconds(0.5);
    EXPECT_FALSE(mover->IsApproachingPath());
    EXPECT_LT(Vector3::Distance(Position(), {2.5f, 0, 0}), 1e-3f) << Position();
    EXPECT_EQ(mover->GetTransform().Forward(), Vector3::Right);
    StepSeconds(1.0);
    EXPECT_LT(Vector3::Distance(Position(), {10, 0, 2.5f}), 1e-3f) << Position();
    EXPECT_EQ(mover->GetTransform().Forward(), Vector3::Forward);
}

TEST_F(SplineMoverTest, SpeedChangePauseAndNewPath) {
    Build();
    mover->StartMove();
    StepSeconds(0.5);
    // The first 0.5 seconds cover 5 units and the next 0.25 at the new speed cover another 5,
    // ending on the corner.
    mover->ChangeSpeed(20.0f);
    StepSeconds(0.25);
    EXPECT_LT(Vector3::Distance(Position(), {10, 0, 0}), 1e-3f) << Position();
    mover->Pause();
    StepSeconds(1.0);
    EXPECT_LT(Vector3::Distance(Position(), {10, 0, 0}), 1e-3f);
    EXPECT_TRUE(mover->IsPaused());
    mover->Resume();
    StepSeconds(0.25);
    EXPECT_LT(Vector3::Distance(Position(), {10, 0, 5}), 1e-3f) << Position();

    // A new path while moving: start over on it.
    auto& other = engine.Scenes().ActiveScene().CreateObject("Other").AddComponent<PathContainer>();
    other.SetWaypoints({{0, 5, 0}, {0, 15, 0}});
    // Takes effect at once: the mover is at the new start before the next step. The speed of 20
    // carries over, so 0.25 seconds cover 5 units, and the 0.3 seconds after that would cover 6
    // but stop at the end, 5 away.
    mover->SetPath(&other);
    EXPECT_EQ(Position(), Vector3(0, 5, 0));
    StepSeconds(0.25);
    EXPECT_LT(Vector3::Distance(Position(), {0, 10, 0}), 1e-3f) << Position();
    StepSeconds(0.3);
    EXPECT_EQ(Position(), Vector3(0, 15, 0));
    EXPECT_FALSE(mover->IsMoving());
}

TEST(SampledPath, SmoothPathPassesThroughWaypointsWithoutCorners) {
    std::vector<Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    SampledPath linear(square, false, false);
    SampledPath smooth(square, true, false);
    EXPECT_FLOAT_EQ(linear.Length(), 30.0f);
    for (int i = 0; i < 4; ++i) {
        // Each path is asked for its own waypoint distances, since smoothing changes the length
        // between waypoints.
        EXPECT_LT(Vector3::Distance(smooth.At(smooth.WaypointDistance(i)).position, square[i]), 1e-4f) << i;
        EXPECT_LT(Vector3::Distance(linear.At(linear.WaypointDistance(i)).position, square[i]), 1e-4f) << i;
    }
    // Measures the change of direction between points 0.05 before and after a waypoint. It needs
    // path on both sides, so it suits inner waypoints of an open path.
    auto turnAt = [](const SampledPath& p, int waypoint) {
        float d = p.WaypointDistance(waypoint);
        return Vector3::Angle(p.At(d - 0.05f).tangent, p.At(d + 0.05f).tangent);
    };
    EXPECT_NEAR(turnAt(linear, 1), 90.0f, 1e-3f);
    EXPECT_LT(turnAt(smooth, 1), 15.0f);

    SampledPath closed(square, false, true);
    EXPECT_FLOAT_EQ(closed.Length(), 40.0f);
    // The closing side runs from (0, 0, 10) back to the origin, and 35 is 5 along it.
    EXPECT_EQ(closed.At(35.0f).position, Vector3(0, 0, 5));
    EXPECT_EQ(SampledPath({}, true, true).At(3.0f).position, Vector3::Zero);
}
