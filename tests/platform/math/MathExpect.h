/*
 * Gives the math tests comparisons that allow for float rounding and return an AssertionResult, so
 * a failed EXPECT_TRUE prints the values and the tolerance or the angle between them.
 */
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

// Tolerant comparisons with readable failure messages, for EXPECT_TRUE(Near(...)).

inline testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                     float tolerance = 1e-4f) {
    const Vector3 d = actual - expected;
    // Each axis is compared on its own, and a difference equal to the tolerance still passes. A
    // NaN fails, since no comparison with it is true.
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

inline testing::AssertionResult Near(const Vector2& actual, const Vector2& expected,
                                     float tolerance = 1e-4f) {
    // Both sides are widened in the same way, so only x and y can differ.
    return Near(Vector3(actual), Vector3(expected), tolerance);
}

/// Same rotation (q and -q alike), within toleranceDeg degrees.
inline testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                             float toleranceDeg = 0.01f) {
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDeg) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is " << angle << " degrees away from " << expected;
}
