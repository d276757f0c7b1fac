/*
 * Creates, converts, blends and applies rotations stored as (x, y, z, w). Most operations
 * normalise their inputs or their result, and degenerate input such as a zero axis or direction
 * falls back to the identity. Rotating a vector, comparing and the dot products in the blends use
 * the components as they are, so they expect unit quaternions. A quaternion and its negation
 * describe the same rotation, which is why several methods flip or ignore the sign. Slerp and
 * RotateTowards both end in SlerpUnclamped, and LookRotation builds a basis that FromBasis turns
 * into a quaternion.
 */
#include "platform/math/Quaternion.h"

#include "platform/math/Mathf.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

// Rotation whose columns are the orthonormal basis (right, up, forward).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Matrix element m<row><col>: column 0 = r, column 1 = u, column 2 = f.
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    // For a rotation matrix the trace equals 4w^2 - 1, so a positive trace means that w is larger
    // than one half.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Pick the largest component first to keep the square root away from zero.
    if (trace > 0.0f) {
        // Here s equals 4w, and the differences of mirrored elements equal 4wx, 4wy and 4wz, so
        // dividing by s leaves x, y and z. The identity has trace 3, giving s = 4 and w = 1.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // Here s is 4x. Half a turn about x has diagonal (1, -1, -1), so s = 4 and x = 1, where
        // the first branch would divide by zero.
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    // Removes the small length error left by rounding in the basis and the square root.
    return q.Normalized();
}

float WrapDegrees(double deg) {
    // Negative angles come back as their positive equivalent: -90 becomes 270.
    return Mathf::Repeat(static_cast<float>(deg), 360.0f);
}

} // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::kDeg2Rad * 0.5f;
    const float hy = yDeg * Mathf::kDeg2Rad * 0.5f;
    const float hz = zDeg * Mathf::kDeg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    // EulerAngles takes the angles apart by the same order, so the two must change together.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Elements of R = Ry * Rx * Rz that isolate each angle:
    // m12 = -sin(pitch); m02, m22 give yaw; m10, m11 give roll.
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double sinPitch = -m12;
    double pitch, yaw, roll;
    // Below this limit the cosine of the pitch is positive and cancels inside both atan2 calls.
    // Values that rounding pushes past 1 go to the other branch, so asin stays within its domain.
    if (std::fabs(sinPitch) < 0.999999) {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        roll = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, keep it all in yaw.
        pitch = std::copysign(Mathf::kPi * 0.5, sinPitch);
        // With roll set to zero, -m20 and m00 are the sine and cosine of the yaw. Euler(90, 30,
        // 10) therefore comes back as about (90, 20, 0), the same rotation with the roll merged
        // into the yaw.
        yaw = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
        roll = 0.0;
    }
    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    // Pitch is between -90 and 90 before wrapping, so looking up by 30 degrees is reported as 330.
    return {WrapDegrees(pitch * kToDeg), WrapDegrees(yaw * kToDeg), WrapDegrees(roll * kToDeg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    const Vector3 n = axis.Normalized();
    // A zero-length axis gives no direction to turn about, so the angle is ignored.
    if (n.SqrMagnitude() == 0.0f) return Identity;
    // A quaternion holds the sine and cosine of half the angle: 90 degrees about y gives y = w =
    // 0.7071.
    const float half = angleDeg * Mathf::kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = Normalized();
    // Choosing the sign with w >= 0 keeps the angle within 0 to 180 degrees; a turn of 270 is
    // reported as 90 about the opposite axis.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    angleDeg = 2.0f * std::atan2(s, q.w) * Mathf::kRad2Deg;
    // Without a measurable turn the axis is undefined, so a fixed unit vector avoids dividing by
    // almost zero.
    axis = s < 1e-7f ? Vector3::Right : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity;
    const Vector3 r = Vector3::Cross(up, f).Normalized();
    // When up is parallel to forward, or zero, the cross product vanishes and up cannot fix the
    // roll. The shortest turn from +Z is used instead.
    if (r.SqrMagnitude() == 0.0f) return FromToRotation(Vector3::Forward, f);
    // Already unit length, since f and r are perpendicular unit vectors. This replaces the given
    // up, which need not be perpendicular to forward.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity;
    const float d = Vector3::Dot(a, b);
    // Near this point the cross product and 1 + d both approach zero, leaving nothing reliable to
    // normalise below.
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::Right, a);
        // If from lies along x the first cross product vanishes; crossing with y is then certain
        // to give a usable axis.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up, a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), so normalising yields the
    // half-angle form without trigonometry. Perpendicular vectors give length 1 and w = 1, which
    // is a 90 degree turn.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength == 0.0f) return Identity;
    const float inv = 1.0f / sqrLength;
    // Dividing the conjugate by the squared length also inverts quaternions that are not of unit
    // length.
    return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    // Too short to carry a dependable direction, so it counts as no rotation.
    if (length < Mathf::kEpsilon) return Identity;
    const float inv = 1.0f / length;
    return {x * inv, y * inv, z * inv, w * inv};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + w t + q.xyz x t with t = 2 (q.xyz x v).
    const Vector3 u(x, y, z);
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

bool Quaternion::operator==(const Quaternion& o) const {
    // The dot product of unit quaternions is the cosine of half the angle between them, so
    // rotations within about 0.11 degrees compare equal. The absolute value makes q equal to -q.
    return std::fabs(Dot(*this, o)) > 0.9999995f;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Angle of the relative rotation; atan2 stays precise for small angles where acos would not.
    const Quaternion r = Inverse(a.Normalized()) * b.Normalized();
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // The absolute value of w selects the shorter way round, giving a result from 0 to 180
    // degrees.
    return 2.0f * std::atan2(s, std::fabs(r.w)) * Mathf::kRad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion to = b;
    float cosAngle = Dot(a, b);
    // A negative dot product means the blend would go the long way round; negating b keeps its
    // rotation and takes the short way.
    if (cosAngle < 0.0f) {
        to = {-b.x, -b.y, -b.z, -b.w};
        cosAngle = -cosAngle;
    }
    float wa, wb;
    if (cosAngle > 0.9995f) {
        // Nearly the same rotation: linear blend avoids dividing by a vanishing sine.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float angle = std::acos(cosAngle);
        const float invSin = 1.0f / std::sin(angle);
        // The weights keep the turning speed constant. For rotations 90 degrees apart, angle is 45
        // degrees and t = 0.5 gives both weights 0.3827 / 0.7071 = 0.541.
        wa = std::sin((1.0f - t) * angle) * invSin;
        wb = std::sin(t * angle) * invSin;
    }
    return Quaternion(a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb, a.w * wa + to.w * wb)
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Flips b for the short way, as in SlerpUnclamped. The blend needs no trigonometry, but the
    // turning speed varies slightly with t.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Returns to itself once it is within reach, and the zero check prevents the division below
    // from failing.
    if (angle == 0.0f || maxDegrees >= angle) return to;
    // With 90 degrees left and a limit of 30, t is 1/3. A negative limit gives a negative t and
    // turns away from the target.
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

std::string Quaternion::ToString() const {
    char text[128];
    std::snprintf(text, sizeof text, "(%g, %g, %g, %g)", x, y, z, w);
    return text;
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << q.ToString();
}
