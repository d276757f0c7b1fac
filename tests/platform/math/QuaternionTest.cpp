/*
 * Checks the rotation conventions and edge cases of Quaternion by turning known vectors and
 * comparing the results within small tolerances. A table fixes where Euler angles send +Z and +Y,
 * and later tests use Euler as the reference for LookRotation, Slerp and RotateTowards. A change
 * of sign or order in Euler would therefore show up in several tests at once. Exact comparison is
 * kept for inputs that must yield the identity itself, such as zero vectors.
 */
#include "platform/math/Quaternion.h"
#include "platform/math/Mathf.h"

#include "platform/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kHalfSqrt2 = std::sqrt(0.5f);

// One Euler triple in degrees with the two axes it must produce. Forward alone would not notice a
// roll, since {0, 0, 90} leaves +Z where it was; forward and up together pin the whole rotation.
struct EulerCase {
    Vector3 euler;
    Vector3 forward; // where +Z ends up
    Vector3 up;      // where +Y ends up
};

// Roll z, then pitch x, then yaw y; positive pitch looks down, positive yaw turns right.
const EulerCase kEulerCases[] = {
    {{0, 0, 0}, Vector3::Forward, Vector3::Up},
    {{0, 90, 0}, Vector3::Right, Vector3::Up},
    {{0, -90, 0}, Vector3::Left, Vector3::Up},
    {{0, 180, 0}, Vector3::Back, Vector3::Up},
    {{90, 0, 0}, Vector3::Down, Vector3::Forward},
    {{-90, 0, 0}, Vector3::Up, Vector3::Back},
    {{0, 0, 90}, Vector3::Forward, Vector3::Left},
    {{45, 90, 0}, {kHalfSqrt2, -kHalfSqrt2, 0}, {kHalfSqrt2, kHalfSqrt2, 0}},
    // These two only pass with roll applied first and yaw last.
    {{0, 90, 90}, Vector3::Right, Vector3::Forward},
    {{90, 0, 90}, Vector3::Down, Vector3::Left},
};

// For {45, 90, 0} the pitch takes +Z to (0, -0.7071, 0.7071), then the yaw carries the Z part over
// to X, giving (0.7071, -0.7071, 0). For {0, 90, 90} the roll takes +Y to Left and the yaw takes
// Left to Forward; with the yaw first, +Y would end up at Left.
TEST(Quaternion, EulerTurnsForwardAndUpByConvention) {
    for (const EulerCase& c : kEulerCases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        EXPECT_TRUE(Near(q * Vector3::Forward, c.forward)) << "Euler" << c.euler;
        EXPECT_TRUE(Near(q * Vector3::Up, c.up)) << "Euler" << c.euler;
    }
}

TEST(Quaternion, EulerIsYawTimesPitchTimesRoll) {
    const Vector3 angles[] = {{10, 20, 30}, {-75, 160, 5}, {33, -200, -120}};
    for (const Vector3& e : angles) {
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up) *
                                    Quaternion::AngleAxis(e.x, Vector3::Right) *
                                    Quaternion::AngleAxis(e.z, Vector3::Forward);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e;
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 euler;
        bool sameNumbers; // false where another triple names the same rotation
    };
    // {120, 10, 10} tips past vertical and names the same rotation as {60, 190, 190}. At a pitch
    // of 90 or -90, yaw and roll turn about one line, so their split is not unique.
    const Case cases[] = {
        {{0, 0, 0}, true},     {{10, 20, 30}, true},    {{-30, 200, 45}, true},  {{80, -170, -100}, true},
        {{89, 10, 10}, true},  {{-89, 350, 300}, true}, {{359, 359, 359}, true}, {{30, 0, 180}, true},
        {{90, 30, 40}, false}, {{-90, 30, 40}, false},  {{120, 10, 10}, false},  {{0, 720, -720}, true},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Vector3 back = q.EulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f) << c.euler;
            EXPECT_LT(a, 360.0f) << c.euler;
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 0.02f)) << c.euler << " came back as " << back;
        if (c.sameNumbers) {
            // The difference is taken modulo a full turn: -30 comes back as 330 and 720 as 0, and
            // both count as unchanged.
            EXPECT_NEAR(Mathf::DeltaAngle(back.x, c.euler.x), 0.0f, 0.01f) << c.euler << " -> " << back;
            EXPECT_NEAR(Mathf::DeltaAngle(back.y, c.euler.y), 0.0f, 0.01f) << c.euler << " -> " << back;
            EXPECT_NEAR(Mathf::DeltaAngle(back.z, c.euler.z), 0.0f, 0.01f) << c.euler << " -> " << back;
        }
    }
    // Straight down folds the roll into the yaw.
    const Vector3 gimbal = Quaternion::Euler(90, 30, 40).EulerAngles();
    // At this pitch a roll acts as an opposite yaw, so 30 and 40 merge into a yaw of 30 - 40 =
    // -10, which is 350, and the roll reads 0.
    EXPECT_NEAR(gimbal.x, 90.0f, 0.01f);
    EXPECT_NEAR(gimbal.z, 0.0f, 0.01f);
}

TEST(Quaternion, LookRotationPointsForwardWithoutRoll) {
    const Vector3 directions[] = {Vector3::Forward, Vector3::Right,       Vector3::Back,       Vector3::Left,
                                  Vector3(1, 1, 1), Vector3(-3, 0.5f, 2), Vector3(0, -5, 0.1f)};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::Forward, d.Normalized())) << d;
        // No roll: the right axis stays level and the top leans up.
        EXPECT_NEAR((q * Vector3::Right).y, 0.0f, 1e-5f) << d;
        EXPECT_GT((q * Vector3::Up).y, 0.0f) << d;
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, -1, 1)), Quaternion::Euler(45, 0, 0)));
    // A custom up rolls the view.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Forward, Vector3::Left) * Vector3::Up, Vector3::Left));
}

// Two inputs give no basis to build from: a zero forward, and a forward along the up vector, where
// their cross product vanishes. In the second case only the forward direction is checked, because
// the roll is arbitrary.
TEST(Quaternion, LookRotationEdgeCases) {
    EXPECT_TRUE(Quaternion::ExactlyEquals(Quaternion::LookRotation(Vector3::Zero), Quaternion::Identity));
    // Forward parallel to up still looks the right way.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up) * Vector3::Forward, Vector3::Up));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3(0, -2, 0)) * Vector3::Forward, Vector3::Down));
}

// Lengths must not matter, so both vectors are normalized before comparing. Opposite vectors have
// a zero cross product, and any perpendicular axis may then serve for the half turn.
TEST(Quaternion, FromToRotationTurnsFromOntoTo) {
    const Vector3 pairs[][2] = {
        {Vector3::Forward, Vector3::Right},     {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
        {Vector3::Up, Vector3::Up * 3.0f},      {Vector3::Right, Vector3::Left}, // opposite
        {Vector3(1, 1, 0), Vector3(-1, -1, 0)},
    };
    for (const auto& p : pairs) {
        const Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        EXPECT_TRUE(Near(q * p[0].Normalized(), p[1].Normalized())) << p[0] << " -> " << p[1];
        // Equal angles show that the turn is the shortest one, with no extra spin about the
        // target.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, q), Vector3::Angle(p[0], p[1]), 1e-2f);
    }
}

TEST(Quaternion, AngleBetweenRotations) {
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, yaw90), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(yaw90, Quaternion::Euler(0, -90, 0)), 180.0f, 1e-3f);
    // q and -q are the same rotation.
    const Quaternion negated(-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w);
    EXPECT_NEAR(Quaternion::Angle(yaw90, negated), 0.0f, 1e-3f);
    EXPECT_TRUE(yaw90 == negated);
    // Small angles stay precise.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, Quaternion::Euler(0.01f, 0, 0)), 0.01f, 1e-4f);
}

TEST(Quaternion, SlerpEndpointsMidpointAndClamp) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // Constant angular speed over a wide turn.
    const Quaternion wide = Quaternion::Euler(0, 170, 0);
    // A quarter of 170 is 42.5. Blending the components linearly and normalizing would reach only
    // about 35.8.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, wide, 0.25f)), 42.5f, 1e-2f);
    // Always the short way: 0 to 270 passes through -45, and the sign of b does not matter.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 270, 0), 0.5f), Quaternion::Euler(0, -45, 0)));
    // Negating all four components keeps the rotation but makes the dot product with a negative.
    // Without a sign flip the blend would go the long way round and give -135 degrees at the
    // middle.
    const Quaternion minusB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, minusB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Lerp shares the endpoints and the short way.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 1.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, minusB, 0.5f), Quaternion::Euler(0, 45, 0)));
}

TEST(Quaternion, RotateTowardsStepsByAtMostMaxDegrees) {
    const Quaternion from = Quaternion::Identity;
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(from, to, 10.0f);
    EXPECT_NEAR(Quaternion::Angle(from, step), 10.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(step, to), 80.0f, 1e-2f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 100.0f), to));
}

TEST(Quaternion, InverseUndoesAndNormalizedGuardsZero) {
    const Quaternion q = Quaternion::Euler(20, -130, 65);
    const Vector3 v(1, -2, 3);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity));
    // Composition applies the right-hand rotation first.
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Up, yaw * (pitch * Vector3::Up)));
    // Pitch takes Up to Forward and yaw takes Forward to Right; the reverse order would give
    // Forward.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Up, Vector3::Right));

    // With no direction or axis to normalize, the identity is the fallback in place of a division
    // by zero.
    EXPECT_TRUE(Quaternion::ExactlyEquals(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity));
    EXPECT_TRUE(Quaternion::ExactlyEquals(Quaternion::AngleAxis(30, Vector3::Zero), Quaternion::Identity));
    EXPECT_TRUE(Quaternion::ExactlyEquals(Quaternion(), Quaternion::Identity));

    float angle = 0.0f;
    Vector3 axis;
    // The axis has length 2 and the angle is negative; what is read back is a unit axis and a
    // positive angle, so -40 about Up becomes 40 about Down.
    Quaternion::AngleAxis(-40.0f, Vector3(0, 2, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 40.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::Down));
}

} // namespace
