/*
 * Drives a capsule character through small worlds of static boxes and checks where it ends up,
 * whether it counts as grounded and which sides it touched. Each test builds its world in a scene
 * function that also hands back the controller, then moves it frame by frame, mostly through Walk,
 * which adds gravity and steps the engine after each move. The slope and wall tests create a
 * separate engine per case so that no case inherits another's world, and so repeat the
 * move-then-step loop themselves. Expected positions follow from the box sizes, the capsule's 0.4
 * m radius and 2 m height, and its skin width.
 */
#include "PhysicsFixture.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace {
// Adds a ramp builder and a shorthand for the feet position, which is simply the transform's
// position because the capsule's centre is offset 1 m up from it.
class CharacterControllerTest : public PhysicsFixture {
protected:
    /// A 4 m wide ramp rising along +z at `degrees`, its top surface meeting the ground at z = startZ,
    /// `length` long, ending in a flat shelf at its top.
    static void AddRamp(Scene& s, float degrees, float startZ, float length) {
        float a = degrees * Mathf::kDeg2Rad;
        Vector3 forward(0, std::sin(a), std::cos(a));
        Vector3 up(0, std::cos(a), -std::sin(a));
        Vector3 lowEdge(0, 0, startZ);
        // The box is placed by its centre, so it goes half the length up the slope and half the
        // 0.2 m thickness below the surface. For 30 degrees, startZ 2 and length 6 that gives
        // about (0, 1.41, 4.65), with the upper edge at y = 3, z = 7.2.
        Vector3 center = lowEdge + forward * (length * 0.5f) - up * 0.1f;
        AddBox(s, "Ramp", center, {4, 0.2f, length}, {-degrees, 0, 0});
        Vector3 top = lowEdge + forward * length;
        // The shelf is a solid block from the ground to the ramp's top edge, starting where the
        // ramp ends and running 10 m on.
        AddBox(s, "Shelf", {0, top.y * 0.5f, top.z + 5.0f}, {4, top.y, 10.0f});
    }
    Vector3 Feet(const CharacterController& cc) const { return cc.GetTransform().Position(); }
};
} // namespace

TEST_F(CharacterControllerTest, RestsOnGroundAndIsGrounded) {
    CharacterController* cc = nullptr;
    LoadAndStep("Flat", [&](Scene& s) {
        AddGround(s);
        cc = &AddCharacter(s, {0, 0.5f, 0});
    });
    Walk(*cc, Vector3::Zero, 60);
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_TRUE(HasFlag(cc->Flags(), CollisionFlags::Below));
    EXPECT_NEAR(Feet(*cc).y, 0.0f, 0.03f);
    EXPECT_GE(Feet(*cc).y, 0.0f);
    EXPECT_NEAR(cc->GroundNormal().y, 1.0f, 0.02f);
}

TEST_F(CharacterControllerTest, ClimbsSlopesUnderTheLimitOnly) {
    struct Case {
        float degrees;
        bool climbs;
    };
    // The cases leave a gap between 40 and 55 degrees, so the controller's default limit may lie
    // anywhere in between.
    const Case cases[] = {{15, true}, {30, true}, {40, true}, {55, false}, {65, false}};
    for (const Case& c : cases) {
        Engine local(std::make_unique<FixedClock>(1.0 / 60.0));
        CharacterController* cc = nullptr;
        local.Scenes().Register("Slope", [&](Scene& s) {
            AddGround(s);
            AddRamp(s, c.degrees, 2.0f, 6.0f);
            cc = &AddCharacter(s, {0, 0, 0});
        });
        local.Scenes().LoadScene("Slope");
        local.Step();
        float fall = 0.0f, highest = 0.0f;
        // Five seconds at 3 m/s is at most 15 m, enough to pass the ramp but not to run off the
        // far end of the shelf, which lies beyond z = 16 in each climbing case.
        for (int i = 0; i < 60 * 5; ++i) {
            float dt = local.Time().DeltaTime();
            // The same gravity rule as Walk, written out because Walk uses the fixture's own
            // engine. The small downward speed while grounded keeps the capsule pressed to the
            // floor.
            fall = cc->IsGrounded() ? -1.0f : fall - 9.81f * dt;
            cc->Move(Vector3(0, fall, 3.0f) * dt);
            local.Step();
            // The highest point is tracked each frame so that climbing partway and sliding back
            // also counts as a failure.
            highest = std::max(highest, Feet(*cc).y);
        }
        float top = 6.0f * std::sin(c.degrees * Mathf::kDeg2Rad);
        if (c.climbs) {
            EXPECT_NEAR(Feet(*cc).y, top, 0.05f) << c.degrees << " degrees";
            EXPECT_GT(Feet(*cc).z, 2.0f + 6.0f * std::cos(c.degrees * Mathf::kDeg2Rad)) << c.degrees;
            EXPECT_TRUE(cc->IsGrounded()) << c.degrees;
        } else {
            EXPECT_LT(highest, 0.35f) << c.degrees << " degrees: climbed a slope steeper than the limit";
            // The capsule's round end meets the slope before its feet point does: at 55 degrees
            // roughly 0.4 * tan(27.5) = 0.21 m earlier, so the feet stay short of z = 2.
            EXPECT_LT(Feet(*cc).z, 2.0f) << c.degrees;
        }
    }
}

TEST_F(CharacterControllerTest, WalksUpAndDownStairsOfQuarterSteps) {
    CharacterController* cc = nullptr;
    constexpr int kSteps = 6;
    LoadAndStep("Stairs", [&](Scene& s) {
        AddGround(s);
        for (int i = 0; i < kSteps; ++i) {
            float top = 0.25f * (i + 1);
            // Each step is a full block from the ground up, 0.4 m deep, so the tops rise from 0.25
            // to 1.5 m and the last one ends at z = 4.4, where the landing begins.
            AddBox(s, "Step" + std::to_string(i), {0, top * 0.5f, 2.0f + 0.4f * i + 0.2f}, {4, top, 0.4f});
        }
        // Landing at the top.
        AddBox(s, "Landing", {0, 0.75f, 2.0f + 0.4f * kSteps + 2.0f}, {4, 1.5f, 4.0f});
        cc = &AddCharacter(s, {0, 0, 0});
    });
    Walk(*cc, Vector3::Zero, 5);
    ASSERT_TRUE(cc->IsGrounded());
    float previous = 0.0f;
    // Three seconds at 2.5 m/s covers up to 7.5 m, which passes the stairs but stops before the
    // landing ends at z = 8.4.
    for (int i = 0; i < 60 * 3; ++i) {
        Walk(*cc, {0, 0, 2.5f}, 1);
        EXPECT_GE(Feet(*cc).y, previous - 0.02f) << "never drops back down a step on the way up";
        previous = Feet(*cc).y;
    }
    EXPECT_NEAR(Feet(*cc).y, 1.5f, 0.03f);
    EXPECT_GT(Feet(*cc).z, 2.0f + 0.4f * kSteps);
    EXPECT_TRUE(cc->IsGrounded());

    // And back down, staying grounded on the way (snapped to each step).
    int airborne = 0;
    for (int i = 0; i < 60 * 3; ++i) {
        // Walking one frame at a time lets the grounded state be read after each move, so a single
        // airborne frame fails the test.
        Walk(*cc, {0, 0, -2.5f}, 1);
        airborne += cc->IsGrounded() ? 0 : 1;
    }
    EXPECT_NEAR(Feet(*cc).y, 0.0f, 0.03f);
    EXPECT_LT(Feet(*cc).z, 2.0f);
    EXPECT_EQ(airborne, 0);
}

TEST_F(CharacterControllerTest, StepTallerThanTheOffsetBlocks) {
    CharacterController* cc = nullptr;
    LoadAndStep("Kerb", [&](Scene& s) {
        AddGround(s);
        // The kerb is 0.4 m high with its near face at z = 2. The 6 m of requested motion would
        // carry the capsule well past it, so stopping one radius short shows it was blocked.
        AddBox(s, "Kerb", {0, 0.2f, 3.0f}, {4, 0.4f, 2.0f});
        cc = &AddCharacter(s, {0, 0, 0});
    });
    Walk(*cc, {0, 0, 3}, 120);
    EXPECT_NEAR(Feet(*cc).y, 0.0f, 0.03f);
    EXPECT_NEAR(Feet(*cc).z, 2.0f - 0.4f, 0.03f);
    EXPECT_TRUE(HasFlag(cc->Flags(), CollisionFlags::Sides) || HasFlag(cc->Flags(), CollisionFlags::Below));
}

TEST_F(CharacterControllerTest, SlidesAlongAWallHitDiagonallyAndNeverPassesThrough) {
    // Units per second along the diagonal: walking, sprinting far past any game speed, and absurd.
    const float speeds[] = {5.0f, 60.0f, 300.0f};
    for (float speed : speeds) {
        Engine local(std::make_unique<FixedClock>(1.0 / 60.0));
        CharacterController* cc = nullptr;
        local.Scenes().Register("Wall", [&](Scene& s) {
            AddGround(s);
            // Thin wall, its near face at x = 3.
            AddBox(s, "Wall", {3.1f, 2.0f, 0.0f}, {0.2f, 4.0f, 400.0f});
            cc = &AddCharacter(s, {0, 0, 0});
        });
        local.Scenes().LoadScene("Wall");
        local.Step();
        Vector3 dir = Vector3(1, 0, 1).Normalized();
        float lastZ = Feet(*cc).z;
        bool sawSides = false;
        // About 40 units of motion in all, in steps of 8 cm to 5 m.
        int frames = static_cast<int>(40.0f / (speed / 60.0f));
        for (int i = 0; i < frames; ++i) {
            float dt = local.Time().DeltaTime();
            CollisionFlags flags = cc->Move((dir * speed + Vector3(0, -1, 0)) * dt);
            sawSides = sawSides || HasFlag(flags, CollisionFlags::Sides);
            local.Step();
            Vector3 p = Feet(*cc);
            ASSERT_LE(p.x + cc->Radius(), 3.0f + 1e-3f) << "speed " << speed << " frame " << i;
            EXPECT_GE(p.z, lastZ) << "keeps sliding along the wall";
            lastZ = p.z;
        }
        EXPECT_TRUE(sawSides);
        // The capsule comes to rest a skin width away from the wall, not in contact with it.
        EXPECT_NEAR(Feet(*cc).x, 3.0f - 0.4f - cc->SkinWidth(), 0.01f) << speed;
        // Along the wall the capsule keeps the motion's component parallel to it.
        float alongWall = speed * frames / 60.0f * 0.7071f;
        EXPECT_GT(Feet(*cc).z, alongWall * 0.9f) << speed;
        EXPECT_NEAR(Feet(*cc).y, 0.0f, 0.03f) << speed;
    }
}

TEST_F(CharacterControllerTest, StopsInACornerWithoutJitter) {
    CharacterController* cc = nullptr;
    LoadAndStep("Corner", [&](Scene& s) {
        AddGround(s);
        AddBox(s, "WallX", {3.1f, 2.0f, 0.0f}, {0.2f, 4.0f, 20.0f});
        AddBox(s, "WallZ", {0.0f, 2.0f, 3.1f}, {20.0f, 4.0f, 0.2f});
        cc = &AddCharacter(s, {0, 0, 0});
    });
    Walk(*cc, Vector3(5, 0, 5), 120);
    Vector3 settled = Feet(*cc);
    // After two seconds to settle, half a second more of pushing into both walls must move the
    // capsule by no more than a millimetre on either axis.
    Walk(*cc, Vector3(5, 0, 5), 30);
    EXPECT_NEAR(Feet(*cc).x, settled.x, 1e-3f);
    EXPECT_NEAR(Feet(*cc).z, settled.z, 1e-3f);
    EXPECT_LE(settled.x + 0.4f, 3.0f + 1e-3f);
    EXPECT_LE(settled.z + 0.4f, 3.0f + 1e-3f);
    // Velocity reflects the motion achieved, so it is near zero although 5 m/s is requested on
    // both axes.
    EXPECT_NEAR(cc->Velocity().Magnitude(), 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, FallsOffALedgeAndLands) {
    CharacterController* cc = nullptr;
    LoadAndStep("Ledge", [&](Scene& s) {
        AddGround(s);
        AddBox(s, "Platform", {0, 1.0f, 0}, {10, 2, 10});
        cc = &AddCharacter(s, {0, 2, 0});
    });
    Walk(*cc, Vector3::Zero, 5);
    ASSERT_TRUE(cc->IsGrounded());
    ASSERT_NEAR(Feet(*cc).y, 2.0f, 0.03f);
    int airborneFrames = 0;
    float minVelocityY = 0.0f;
    // The edge at z = 5 is reached after about 1.7 of the 3 seconds. A 2 m drop takes about 0.64
    // s, or 38 frames, and leaves time to land.
    for (int i = 0; i < 60 * 3; ++i) {
        Walk(*cc, {0, 0, 3}, 1);
        if (!cc->IsGrounded()) ++airborneFrames;
        minVelocityY = std::min(minVelocityY, cc->Velocity().y);
    }
    EXPECT_GT(airborneFrames, 5) << "fell for a while";
    EXPECT_LT(minVelocityY, -3.0f) << "velocity reports the fall";
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(Feet(*cc).y, 0.0f, 0.03f);
    EXPECT_GT(Feet(*cc).z, 5.0f);
}

TEST_F(CharacterControllerTest, GroundedOnlyOnTheGroundNotMidJump) {
    CharacterController* cc = nullptr;
    LoadAndStep("Jump", [&](Scene& s) {
        AddGround(s);
        cc = &AddCharacter(s, {0, 0, 0});
    });
    Walk(*cc, Vector3::Zero, 5);
    ASSERT_TRUE(cc->IsGrounded());
    float vy = 5.0f;
    float apex = 0.0f;
    int frames = 0;
    bool landed = false;
    // Walk can't be used here: it resets the vertical speed to -1 while grounded, which would
    // cancel the jump. The first frame already rises about 8 cm, so the loop doesn't end at
    // take-off.
    for (; frames < 120 && !landed; ++frames) {
        float dt = engine.Time().DeltaTime();
        vy -= 9.81f * dt;
        cc->Move(Vector3(0, vy, 0) * dt);
        Step();
        apex = std::max(apex, Feet(*cc).y);
        // Within 5 cm of the floor either grounded state is accepted.
        if (Feet(*cc).y > 0.05f) {
            EXPECT_FALSE(cc->IsGrounded()) << "frame " << frames << " y " << Feet(*cc).y;
        }
        landed = cc->IsGrounded();
    }
    EXPECT_TRUE(landed);
    // The height is v * v / (2g), about 1.27 m. Lowering the speed before each move gives about
    // 1.23 m, which the tolerance covers. The whole flight lasts about 61 frames.
    EXPECT_NEAR(apex, 25.0f / (2.0f * 9.81f), 0.1f);
    EXPECT_NEAR(Feet(*cc).y, 0.0f, 0.03f);
    EXPECT_GT(frames, 50);
}

TEST_F(CharacterControllerTest, HitsCeilingAbove) {
    CharacterController* cc = nullptr;
    LoadAndStep("Low", [&](Scene& s) {
        AddGround(s);
        AddBox(s, "Ceiling", {0, 2.6f, 0}, {10, 0.2f, 10});
        cc = &AddCharacter(s, {0, 0, 0});
    });
    Walk(*cc, Vector3::Zero, 3);
    // The ceiling's underside is at 2.5 m and the head at 2 m, so only about half of the requested
    // metre is possible.
    CollisionFlags flags = cc->Move({0, 1.0f, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
    EXPECT_NEAR(Feet(*cc).y + 2.0f, 2.5f - cc->SkinWidth(), 0.01f);
}

TEST_F(CharacterControllerTest, PushedOutOfGeometryItStartsIn) {
    CharacterController* cc = nullptr;
    LoadAndStep("Inside", [&](Scene& s) {
        AddGround(s);
        cc = &AddCharacter(s, {0, -0.3f, 0});
    });
    // A move of zero length must still resolve the 0.3 m overlap with the ground.
    cc->Move(Vector3::Zero);
    EXPECT_GE(Feet(*cc).y, -1e-3f);
    EXPECT_NEAR(Feet(*cc).y, 0.0f, 0.03f);
}

// Standing still repeats the same move; whatever changes around the character is still met: the floor
// taken away, moved, or another collider put in its path.
TEST_F(CharacterControllerTest, StandingStillStillSeesTheWorldChange) {
    CharacterController* cc = nullptr;
    BoxCollider* platform = nullptr;
    LoadAndStep("Platform", [&](Scene& s) {
        AddGround(s);
        platform = &AddBox(s, "Platform", {0, 1.0f, 0}, {4, 2, 4});
        cc = &AddCharacter(s, {0, 2, 0});
    });
    Walk(*cc, Vector3::Zero, 30);
    ASSERT_NEAR(Feet(*cc).y, 2.0f, 0.03f);
    platform->GetTransform().SetPosition({0, 0.5f, 0}); // the top drops to 1.5 m
    Walk(*cc, Vector3::Zero, 60);
    EXPECT_NEAR(Feet(*cc).y, 1.5f, 0.03f) << "followed the platform down";
    platform->GetObject().SetActive(false);
    Walk(*cc, Vector3::Zero, 90);
    EXPECT_NEAR(Feet(*cc).y, 0.0f, 0.03f) << "fell to the ground once the platform went";
    EXPECT_TRUE(cc->IsGrounded());
    cc->SetStepOffset(0.0f);
    // The crate's near face is at x = 0.7, so a capsule of radius 0.4 has to stop at about 0.3.
    AddBox(cc->GetObject().GetScene(), "Crate", {1.2f, 0.5f, 0}, {1, 1, 1});
    Walk(*cc, {2, 0, 0}, 60);
    EXPECT_LT(Feet(*cc).x, 0.35f) << "the new crate blocks the walk";
}
