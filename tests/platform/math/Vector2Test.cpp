/*
 * Checks Vector2 at its thresholds and clamps, and fixes the sense of its signed angles.
 */
#include "platform/math/Vector2.h"

#include "platform/math/MathExpect.h"

#include <gtest/gtest.h>

namespace {

TEST(Vector2, NormalizedIsZeroBelowOneHundredThousandth) {
    // The limit applies to the length, here about 0.85e-5, and not to the sum of the components,
    // which is 1.2e-5.
    EXPECT_TRUE(Vector2::ExactlyEquals(Vector2(0.6e-5f, 0.6e-5f).Normalized(), Vector2::Zero));
    EXPECT_TRUE(Near(Vector2(3e-5f, 4e-5f).Normalized(), Vector2(0.6f, 0.8f), 1e-5f));
}

TEST(Vector2, AnglesArePositiveCounterClockwise) {
    struct Case {
        Vector2 from;
        Vector2 to;
        float signedDegrees;
    };
    // A half turn reads as +180, and a zero vector, having no direction, gives 0.
    const Case cases[] = {
        {Vector2::Right, Vector2::Up, 90.0f},    {Vector2::Right, Vector2::Down, -90.0f},
        {Vector2::Right, Vector2::Left, 180.0f}, {Vector2::Up, Vector2(-1, 1), 45.0f},
        {Vector2::Zero, Vector2::Up, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedDegrees, 1e-4f) << c.from << " -> " << c.to;
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), std::fabs(c.signedDegrees), 1e-4f);
    }
    EXPECT_TRUE(Near(Vector2::Perpendicular(Vector2::Right), Vector2::Up));
}

TEST(Vector2, MoveTowardsAndClamp) {
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::Zero, Vector2(0, 10), 4.0f), Vector2(0, 4)));
    // Only 1 unit remains and the step is 4, so the result must be the target itself, without
    // rounding.
    EXPECT_TRUE(
        Vector2::ExactlyEquals(Vector2::MoveTowards(Vector2(0, 9), Vector2(0, 10), 4.0f), Vector2(0, 10)));
    // The length is 50, so the vector is scaled by 5 / 50.
    EXPECT_TRUE(Near(Vector2::ClampMagnitude(Vector2(30, 40), 5.0f), Vector2(3, 4)));
    EXPECT_TRUE(Near(Vector2::Lerp(Vector2::Zero, Vector2::One, -3.0f), Vector2::Zero));
}

} // namespace
