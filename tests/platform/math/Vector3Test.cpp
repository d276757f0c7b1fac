/*
 * Checks Vector3 arithmetic against hand-worked values: handedness, angles, clamped steps,
 * projections and the two kinds of equality. Near is used where rounding is expected, and
 * ExactlyEquals where the result must be an input, a zero vector or an axis unchanged. The signed
 * angle is tested against Quaternion::AngleAxis, so the two must agree on which way is positive.
 */
#include "platform/math/Vector3.h"
#include "platform/math/Quaternion.h"

#include "platform/math/MathExpect.h"

#include <gtest/gtest.h>

namespace {

TEST(Vector3, CrossIsLeftHanded) {
    EXPECT_TRUE(Vector3::ExactlyEquals(Vector3::Cross(Vector3::Right, Vector3::Up), Vector3::Forward));
    EXPECT_TRUE(Vector3::ExactlyEquals(Vector3::Cross(Vector3::Up, Vector3::Forward), Vector3::Right));
    EXPECT_TRUE(Vector3::ExactlyEquals(Vector3::Cross(Vector3::Forward, Vector3::Right), Vector3::Up));
    EXPECT_TRUE(Vector3::ExactlyEquals(Vector3::Cross(Vector3::Up, Vector3::Right), Vector3::Back));
}

TEST(Vector3, NormalizedIsZeroBelowOneHundredThousandth) {
    struct Case {
        float length;
        bool zero;
    };
    const Case cases[] = {{0.0f, true}, {0.9e-5f, true}, {1.1e-5f, false}, {1.0f, false}, {1e4f, false}};
    // The length of (2, -3, 6) is sqrt(4 + 9 + 36) = 7, so this is a unit vector and each case's
    // length is the true length of v.
    const Vector3 direction = Vector3(2.0f, -3.0f, 6.0f) / 7.0f;
    for (const Case& c : cases) {
        const Vector3 v = direction * c.length;
        const Vector3 n = v.Normalized();
        if (c.zero) {
            EXPECT_TRUE(Vector3::ExactlyEquals(n, Vector3::Zero)) << "length " << c.length;
        } else {
            EXPECT_TRUE(Near(n, direction, 1e-5f)) << "length " << c.length;
        }
        Vector3 inPlace = v;
        inPlace.Normalize();
        // Both forms must agree exactly, including below the threshold.
        EXPECT_TRUE(Vector3::ExactlyEquals(inPlace, n));
    }
}

TEST(Vector3, AngleInDegrees) {
    struct Case {
        Vector3 a;
        Vector3 b;
        float degrees;
    };
    const Case cases[] = {
        {Vector3::Forward, Vector3::Right, 90.0f},
        {Vector3::Forward, Vector3::Back, 180.0f},
        {Vector3::Forward, Vector3::Forward * 5.0f, 0.0f},
        {Vector3::Forward, Vector3(1, 0, 1), 45.0f},
        {Vector3(1, 0, 0), Vector3(1, 0.001f, 0), 0.0572958f}, // small angles stay precise
        {Vector3::Zero, Vector3::Right, 0.0f},
        {Vector3(1e-6f, 0, 0), Vector3::Up, 0.0f},
    };
    // For (1, 0.001, 0) the cosine is so close to 1 that acos on a float would give about 0.056
    // degrees in place of 0.0573, well outside the tolerance. Vectors too short to have a
    // direction give 0. Swapping the arguments must not matter.
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.degrees, 1e-4f) << c.a << " vs " << c.b;
        EXPECT_NEAR(Vector3::Angle(c.b, c.a), c.degrees, 1e-4f) << c.b << " vs " << c.a;
    }
}

TEST(Vector3, SignedAngleMatchesAngleAxisSense) {
    // The values stop short of a half turn, where +180 and -180 name the same rotation and the
    // sign would be ambiguous.
    for (float degrees : {-170.0f, -90.0f, -30.0f, 0.0f, 45.0f, 120.0f, 179.0f}) {
        const Vector3 turned = Quaternion::AngleAxis(degrees, Vector3::Up) * Vector3::Forward;
        EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward, turned, Vector3::Up), degrees, 1e-3f);
    }
    // Turning right about Up is positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward, Vector3::Right, Vector3::Up), 90.0f, 1e-4f);
}

TEST(Vector3, StepsAndClampsDoNotOvershoot) {
    const Vector3 target(3, 4, 0);
    // The target is 5 away, so a step of 2.5 covers half the way, while the step of 6 below must
    // land on it exactly.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero, target, 2.5f), Vector3(1.5f, 2.0f, 0)));
    EXPECT_TRUE(Vector3::ExactlyEquals(Vector3::MoveTowards(Vector3::Zero, target, 6.0f), target));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(target, 1.0f), Vector3(0.6f, 0.8f, 0)));
    EXPECT_TRUE(Vector3::ExactlyEquals(Vector3::ClampMagnitude(target, 10.0f), target));
    EXPECT_TRUE(Near(Vector3::Lerp(Vector3::Zero, target, 2.0f), target));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(Vector3::Zero, target, 2.0f), target * 2.0f));
}

TEST(Vector3, ProjectionsAndReflection) {
    const Vector3 v(3, 4, 5);
    // The normal need not be unit length.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0, 10, 0)), Vector3(0, 4, 0)));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3(0, 10, 0)), Vector3(3, 0, 5)));
    // A zero normal has a squared length of 0; the result is zero and not a division by it.
    EXPECT_TRUE(Vector3::ExactlyEquals(Vector3::Project(v, Vector3::Zero), Vector3::Zero));
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::Up), Vector3(1, 1, 0)));
    EXPECT_TRUE(Near(Vector3::Scale(v, Vector3(2, 0, -1)), Vector3(6, 0, -5)));
    EXPECT_TRUE(Vector3::ExactlyEquals(Vector3::Min(v, Vector3(4, 0, 5)), Vector3(3, 0, 5)));
    EXPECT_TRUE(Vector3::ExactlyEquals(Vector3::Max(v, Vector3(4, 0, 5)), Vector3(4, 4, 5)));
}

TEST(Vector3, EqualityIsApproximateExactCompareIsNot) {
    const Vector3 a(1, 2, 3);
    // Near 1, floats are about 1.2e-7 apart, so adding 1e-6 does change x. The == operator accepts
    // that difference but not the 1e-4 below, so use ExactlyEquals to detect small changes.
    const Vector3 b = a + Vector3(1e-6f, 0, 0);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(Vector3::ExactlyEquals(a, b));
    EXPECT_TRUE(a != a + Vector3(1e-4f, 0, 0));
}

} // namespace
