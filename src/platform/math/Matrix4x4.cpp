/*
 * Builds transform, camera and projection matrices and provides the algebra to combine, invert and
 * apply them. Elements are reached through the (row, column) accessor or the row-by-row
 * constructor, so the column-major storage stays out of the formulas here. TRS and View start from
 * Rotate and fill in the remaining parts, while ViewLookAt only derives a rotation for View. The
 * determinant and the inverse share one set of 2x2 minors computed in double precision. Invalid
 * projections and singular inverses log a warning and return the identity, so callers receive no
 * error value to test.
 */
#include "platform/math/Matrix4x4.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

#include <cmath>
#include <cstdio>
#include <ostream>

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling the columns of the rotation equals R * S without a full matrix product. Swapping
    // rows for columns would give S * R, which shears rotated objects under uneven scale.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    // The translation is written last and unscaled, so position is where the local origin ends up.
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    Matrix4x4 t;
    t(0, 3) = offset.x;
    t(1, 3) = offset.y;
    t(2, 3) = offset.z;
    return t;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    // The formulas below hold only for unit quaternions. Normalising first keeps scale out of the
    // matrix, and a near-zero quaternion turns into the identity.
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // clang-format off
    return {1 - 2 * (yy + zz), 2 * (xy - wz),     2 * (xz + wy),     0,
            2 * (xy + wz),     1 - 2 * (xx + zz), 2 * (yz - wx),     0,
            2 * (xz - wy),     2 * (yz + wx),     1 - 2 * (xx + yy), 0,
            0,                 0,                 0,                 1};
    // clang-format on
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 s;
    s(0, 0) = scale.x;
    s(1, 1) = scale.y;
    s(2, 2) = scale.z;
    return s;
}

Matrix4x4 Matrix4x4::View(const Vector3& position, const Quaternion& rotation) {
    const Quaternion inverse = Quaternion::Inverse(rotation.Normalized());
    Matrix4x4 view = Rotate(inverse);
    // Inverting p' = R * p + position gives p = R^-1 * p' - R^-1 * position, hence the rotated and
    // negated offset. An unrotated camera at z = -10 gets t.z = 10, so the world origin lies 10
    // units ahead of it.
    const Vector3 t = -(inverse * position);
    view(0, 3) = t.x;
    view(1, 3) = t.y;
    view(2, 3) = t.z;
    return view;
}

Matrix4x4 Matrix4x4::ViewLookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // When eye equals target the direction is zero and LookRotation returns the identity, leaving
    // a camera that looks along +Z.
    return View(eye, Quaternion::LookRotation(target - eye, up));
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    // The whole condition is negated so that a NaN argument, which fails every comparison, is
    // rejected too.
    if (!(fovYDeg > 0.0f && fovYDeg < 180.0f && aspect > 0.0f && zNear > 0.0f && zFar > zNear)) {
        char text[160];
        std::snprintf(text, sizeof text, "Math: Perspective(fov %g, aspect %g, near %g, far %g) is invalid",
                      fovYDeg, aspect, zNear, zFar);
        Log::Warning(text);
        return Identity;
    }
    // Cotangent of half the field of view: 90 degrees gives 1, and a narrower view gives a larger
    // value and so more magnification.
    const float f = 1.0f / std::tan(fovYDeg * Mathf::kDeg2Rad * 0.5f);
    // With near 1 and far 3 the third row becomes (0, 0, 2, -3). A point at z = 1 yields -1 / 1 =
    // -1, and one at z = 3 yields 3 / 3 = 1.
    const float depth = zFar - zNear;
    // clang-format off
    return {f / aspect, 0, 0,                       0,
            0,          f, 0,                       0,
            0,          0, (zFar + zNear) / depth, -2.0f * zFar * zNear / depth,
            0,          0, 1,                       0};
    // clang-format on
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Only exactly equal edges are refused, since they would divide by zero. Reversed edges pass
    // and mirror that axis.
    if (left == right || bottom == top || zNear == zFar) {
        Log::Warning("Math: Orthographic with an empty box");
        return Identity;
    }
    // Each axis is scaled to length 2 and shifted to centre on 0: left 0 and right 10 give x * 0.2
    // - 1, which maps 0 to -1 and 10 to 1.
    const float w = right - left, h = top - bottom, d = zFar - zNear;
    // clang-format off
    return {2.0f / w, 0,        0,        -(right + left) / w,
            0,        2.0f / h, 0,        -(top + bottom) / h,
            0,        0,        2.0f / d, -(zFar + zNear) / d,
            0,        0,        0,        1};
    // clang-format on
}

namespace {

// 2x2 minors of the top two rows (s) and the bottom two rows (c), shared by the determinant and inverse.
struct Minors {
    // Both arrays index the column pairs in the order 01, 02, 03, 12, 13, 23. Entry i of one
    // therefore uses exactly the columns that entry 5 - i of the other leaves out.
    double s[6];
    double c[6];
};

Minors ComputeMinors(const Matrix4x4& a) {
    Minors n;
    // Widening before the multiplication keeps digits that would be lost when two nearly equal
    // float products are subtracted.
    auto e = [&](int r, int c) { return static_cast<double>(a(r, c)); };
    n.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    n.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    n.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    n.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    n.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    n.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    n.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    n.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    n.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    n.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    n.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    n.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return n;
}

double DeterminantOf(const Minors& n) {
    // Laplace expansion along the top two rows: each s[i] multiplies its complementary c[5 - i].
    // The signs belong to the column pairs, so they must change together with the index order in
    // Minors.
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
           n.s[5] * n.c[0];
}

} // namespace

float Matrix4x4::Determinant() const {
    // Narrowed only at the end; Inverse uses the double value instead, so its singularity test is
    // not affected by float underflow.
    return static_cast<float>(DeterminantOf(ComputeMinors(*this)));
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors n = ComputeMinors(*this);
    const double det = DeterminantOf(n);
    // The limit is absolute and depends on scale: a uniform scale of 1e-7 has determinant 1e-21
    // and is treated as singular. The finite check covers NaN and infinite elements.
    if (!std::isfinite(det) || std::fabs(det) < 1e-18) {
        Log::Warning("Math: Inverse of a singular matrix, using the identity");
        return Identity;
    }
    const double inv = 1.0 / det;
    const double* s = n.s;
    const double* c = n.c;
    auto e = [&](int r, int col) { return static_cast<double>((*this)(r, col)); };
    // Divides by the determinant and narrows to float as the last step of each element.
    auto f = [&](double v) { return static_cast<float>(v * inv); };
    // This is the adjugate, listed row by row. In each row the first two entries use the bottom
    // minors c and the last two use the top minors s.
    return {f(e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]),
            f(-e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]),
            f(e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]),
            f(-e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]),

            f(-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]),
            f(e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]),
            f(-e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]),
            f(e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]),

            f(e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]),
            f(-e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]),
            f(e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]),
            f(-e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]),

            f(-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]),
            f(e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]),
            f(-e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]),
            f(e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0])};
}

Matrix4x4 Matrix4x4::Transpose() const {
    // Writes into a separate matrix, because swapping in place with this full double loop would
    // undo itself.
    Matrix4x4 t;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            t(row, col) = (*this)(col, row);
    return t;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            // Row of the left matrix times column of the right one, so in A * B the right-hand B
            // acts on a point first.
            for (int k = 0; k < 4; ++k)
                sum += (*this)(row, k) * o(k, col);
            r(row, col) = sum;
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Matrix4x4& a = *this;
    const float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
    const float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
    const float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
    const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // A point with w = 0 has no finite projection; its x, y and z are returned undivided.
    const float invW = w != 0.0f ? 1.0f / w : 1.0f;
    return {x * invW, y * invW, z * invW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    // The bottom row is ignored, so this matches MultiplyPoint only when that row is (0, 0, 0, 1).
    // Projection matrices need MultiplyPoint.
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    // The result keeps any scale in the matrix, so a unit direction may come back with another
    // length.
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

std::string Matrix4x4::ToString() const {
    std::string text;
    char row[128];
    for (int r = 0; r < 4; ++r) {
        // A space precedes every row but the first. Four %g floats take at most about 12
        // characters each, well within the buffer.
        std::snprintf(row, sizeof row, "%s[%g, %g, %g, %g]", r ? " " : "", (*this)(r, 0), (*this)(r, 1),
                      (*this)(r, 2), (*this)(r, 3));
        text += row;
    }
    return text;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat) {
    return os << mat.ToString();
}
