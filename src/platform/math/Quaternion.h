#pragma once

#include "platform/math/Vector3.h"

#include <iosfwd>
#include <string>

/// Rotation as a unit quaternion (x, y, z, w). Angles in degrees.
///
/// Rotations follow the left-handed world: a positive angle turns clockwise as seen from the tip of the
/// axis, so AngleAxis(90, Up) * Forward = Right, AngleAxis(90, Right) * Forward = Down and
/// AngleAxis(90, Forward) * Up = Left. Euler angles (x, y, z) apply roll z, then pitch x, then yaw y:
/// Euler(x, y, z) = qy * qx * qz. Positive pitch looks down, positive yaw turns right, positive roll
/// tips the top to the left.
class Quaternion {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// The identity rotation.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion Identity;

    /// Rotation from Euler angles in degrees: roll z, then pitch x, then yaw y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& eulerDeg) { return Euler(eulerDeg.x, eulerDeg.y, eulerDeg.z); }
    /// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation.
    /// Pitch comes back in [0, 90] or [270, 360); at +-90 pitch the roll is folded into the yaw.
    Vector3 EulerAngles() const;

    /// Rotation of angleDeg about axis (any length); identity when the axis is shorter than 1e-5.
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    /// Angle in degrees [0, 180] and unit axis of this rotation; axis is Right for the identity.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;
    /// Rotation whose +Z points along forward and whose +Y lies in the plane of forward and up.
    /// Identity for a zero forward; when up is parallel to forward, the shortest turn from +Z is used.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up);
    /// Shortest rotation turning direction from onto direction to; identity when either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    /// Inverse rotation (the conjugate scaled by 1 / |q|^2); identity for a zero quaternion.
    static Quaternion Inverse(const Quaternion& q);
    /// Unit length copy; identity when the length is below 1e-5.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }

    /// Composition: (a * b) * v == a * (b * v), so b is applied first.
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    /// Rotates v (assumes a unit quaternion).
    Vector3 operator*(const Vector3& v) const;

    /// True when both describe the same rotation (q and -q included), within about 0.1 degree.
    bool operator==(const Quaternion& o) const;
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
    static constexpr bool ExactlyEquals(const Quaternion& a, const Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees [0, 180] of the rotation taking a to b.
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Spherical interpolation along the shortest way, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation along the shortest way, t clamped to [0, 1]. Cheaper than Slerp,
    /// not constant speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns from toward to by at most maxDegrees, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

    /// "(x, y, z, w)".
    std::string ToString() const;
    friend std::ostream& operator<<(std::ostream& os, const Quaternion& q);
};

inline constexpr Quaternion Quaternion::Identity{0.0f, 0.0f, 0.0f, 1.0f};
