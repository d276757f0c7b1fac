/*
 * Implements the 3D operations that need a square root, trigonometry or text, with the same
 * near-zero guards as the 2D ones.
 */
#include "platform/math/Vector3.h"

#include "platform/math/Mathf.h"

#include <cstdio>
#include <ostream>

Vector3 Vector3::Normalized() const {
    const float length = Magnitude();
    if (length < Mathf::kEpsilon) return Zero;
    return *this / length;
}

// Cross length and dot product both scale with the two lengths, which cancel in atan2, so the
// inputs need no normalising: (2, 0, 0) and (0, 3, 0) give atan2(6, 0), or 90.
float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float tiny = Mathf::kEpsilon * Mathf::kEpsilon;
    if (from.SqrMagnitude() < tiny || to.SqrMagnitude() < tiny) return 0.0f;
    // atan2 keeps small angles precise where acos of the dot product would not.
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::kRad2Deg;
}

// The axis supplies only the sign; the size is the full angle between the vectors, not the angle
// seen along the axis.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = delta.Magnitude();
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta * (maxDistance / distance);
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < Mathf::kEpsilon * Mathf::kEpsilon) return Zero;
    // Dividing by the squared length cancels the length of onNormal: (3, 4, 0) on (2, 0, 0) gives
    // factor 6 / 4 and result (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    if (v.SqrMagnitude() <= maxLength * maxLength) return v;
    return v.Normalized() * maxLength;
}

std::string Vector3::ToString() const {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", x, y, z);
    return text;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << v.ToString();
}
