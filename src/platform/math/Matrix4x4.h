#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <iosfwd>
#include <string>

/// 4x4 float matrix stored column-major (m[column * 4 + row]), ready for a GL uniform upload with
/// transpose = false. Points are column vectors: (A * B) * p == A * (B * p).
///
/// Camera convention: view space is the camera's own frame, left-handed like the world (+X right, +Y up,
/// +Z forward, the camera looks down +Z). GL's normalised device space is left-handed too, so the
/// projections below map view space straight to GL clip space with no mirroring and keep triangle
/// winding: clip w = view z, the near plane lands on NDC z = -1 and the far plane on +1.
class Matrix4x4 {
public:
    float m[16];

    /// The identity matrix.
    constexpr Matrix4x4() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
    /// Elements listed row by row, as the matrix is written on paper.
    constexpr Matrix4x4(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                        float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                        float m32, float m33)
        : m{m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33} {}

    static const Matrix4x4 Identity;
    static const Matrix4x4 Zero;

    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }
    /// Column-major floats for glUniformMatrix4fv.
    const float* Data() const { return m; }

    /// Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);

    /// World to view matrix of a camera at position with the given rotation (the inverse of its pose).
    static Matrix4x4 View(const Vector3& position, const Quaternion& rotation);
    /// World to view matrix of a camera at eye looking at target, its top toward up.
    static Matrix4x4 ViewLookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::Up);
    /// View space to GL clip space. fovYDeg: full vertical field of view in degrees (0, 180); aspect:
    /// width / height; 0 < zNear < zFar in scene units. Bad values log a warning and give the identity.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    /// Orthographic view space box to GL clip space; z from zNear (NDC -1) to zFar (+1) along +Z.
    /// An empty box logs a warning and gives the identity.
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

    float Determinant() const;
    /// The inverse; a singular matrix logs a warning and gives the identity.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    Matrix4x4 operator*(const Matrix4x4& o) const;
    /// Full transform of a point with the divide by w (for projections).
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Affine transform of a point: rotation, scale and translation, no projection.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    /// Transform of a direction: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    /// Four rows "[a, b, c, d]" on one line.
    std::string ToString() const;
    friend std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat);
};

inline constexpr Matrix4x4 Matrix4x4::Identity{};
inline constexpr Matrix4x4 Matrix4x4::Zero{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
