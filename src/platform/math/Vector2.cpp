/*
 * Implements the 2D operations that need a square root, trigonometry or text. Lengths near zero
 * are caught before dividing, so they give a fixed result instead of infinities or NaN.
 */
#include "platform/math/Vector2.h"

#include "platform/math/Mathf.h"

#include <cstdio>
#include <ostream>

Vector2 Vector2::Normalized() const {
    const float length = Magnitude();
    if (length < Mathf::kEpsilon) return Zero;
    return *this / length;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float tiny = Mathf::kEpsilon * Mathf::kEpsilon;
    if (from.SqrMagnitude() < tiny || to.SqrMagnitude() < tiny) return 0.0f;
    // atan2 keeps small angles precise where acos of the dot product would not.
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::kRad2Deg;
}

// The cross product gives the turning direction: from (1, 0) to (0, 1) it is 1, so the result is
// +90.
float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    const float cross = from.x * to.y - from.y * to.x;
    return Angle(from, to) * Mathf::Sign(cross);
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
    const Vector2 delta = target - current;
    const float distance = delta.Magnitude();
    // The zero test matters for a negative maxDistance, which passes the first test and would then
    // divide by zero.
    if (distance <= maxDistance || distance == 0.0f) return target;
    // From (0, 0) toward (3, 4) with maxDistance 2, the factor is 2 / 5 and the result (1.2, 1.6).
    return current + delta * (maxDistance / distance);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    if (v.SqrMagnitude() <= maxLength * maxLength) return v;
    return v.Normalized() * maxLength;
}

std::string Vector2::ToString() const {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", x, y);
    return text;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << v.ToString();
}
