/*
 * Checks the scalar helpers with small worked numbers, mostly at the places where they wrap, clamp
 * or would divide by zero. Results that involve rounding are compared with a tolerance, the others
 * exactly.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AngleCase {
    float current;
    float target;
    float expected;
};

TEST(Mathf, DeltaAngleIsShortestSignedDifference) {
    // Half a turn comes out as 180 whichever sign the target has. Whole turns drop out first: -725
    // is the same direction as -5, so the way to 0 is 5.
    const AngleCase cases[] = {
        {0, 90, 90},   {0, 270, -90},  {350, 10, 20}, {10, 350, -20},
        {0, 180, 180}, {0, -180, 180}, {720, 45, 45}, {-725, 0, 5},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
    }
}

TEST(Mathf, RepeatAndPingPongWrap) {
    EXPECT_NEAR(Mathf::Repeat(370.0f, 360.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(-10.0f, 360.0f), 350.0f, 1e-4f);
    // A tiny negative value must not come back as the length itself.
    EXPECT_LT(Mathf::Repeat(-1e-9f, 360.0f), 360.0f);
    // A zero length gives 0 instead of NaN.
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);

    // With length 2 the value climbs to 2 and comes back, repeating every 4: t = 3 gives 1.
    // Negative t mirrors, so -1 gives 1.
    const float pingPong[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 1}, {-1, 1}};
    for (const auto& c : pingPong)
        EXPECT_NEAR(Mathf::PingPong(c[0], 2.0f), c[1], 1e-5f) << "t " << c[0];
}

TEST(Mathf, LerpFamily) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);

    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // An empty range gives 0 rather than dividing zero by zero.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);

    // The result is not wrapped: half of the 20 degree step from 350 gives 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // Angles go the short way round.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
}

TEST(Mathf, SmoothDampSettlesOnTargetWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    // The velocity is carried from call to call through the reference. 300 steps of 1/60 make 5
    // seconds, long against the smoothing time of 0.3.
    for (int i = 0; i < 300; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f) << "step " << i;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // maxSpeed caps the rate of approach.
    velocity = 0.0f;
    // A speed of 5 over a step of 0.1 allows a move of 0.5 at most.
    EXPECT_LE(Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 0.1f, 5.0f), 0.5f + 1e-5f);
}

TEST(Mathf, ApproximatelyAndSign) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The tolerance grows with the values: 0.5 is nothing at a million, while 0.001 counts at 1.
    // Near zero a small fixed tolerance remains, between 1e-8 and 1e-5.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-8f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-5f));

    // Zero counts as positive.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_NEAR(Mathf::kDeg2Rad * 180.0f, Mathf::kPi, 1e-6f);
    EXPECT_NEAR(Mathf::kRad2Deg * Mathf::kDeg2Rad, 1.0f, 1e-6f);
}

} // namespace
