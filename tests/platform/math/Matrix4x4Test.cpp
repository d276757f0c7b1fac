/*
 * Checks matrix layout, composition, inversion, and the view and projection matrices. Most
 * expected values are worked out another way, by quaternion rotation, by trigonometry or by
 * multiplying a matrix with its inverse, so a shared mistake is less likely to hide. Failing
 * inputs have to give the identity and one warning each, which a log recorder counts.
 */
#include "platform/math/Matrix4x4.h"
#include "platform/log/LogRecorder.h"
#include "platform/math/Mathf.h"

#include "platform/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Stops at the first element that is off and names it. A tolerance of 0 asks for the exact
// identity.
testing::AssertionResult NearIdentity(const Matrix4x4& m, float tolerance = 1e-4f) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const float expected = row == col ? 1.0f : 0.0f;
            if (std::fabs(m(row, col) - expected) > tolerance)
                return testing::AssertionFailure() << "element (" << row << ", " << col << ") of " << m;
        }
    }
    return testing::AssertionSuccess();
}

TEST(Matrix4x4, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
    // The fourth column starts at index 3 * 4 = 12, so the translation lies there in memory and at
    // (0, 3) to (2, 3) by row and column.
    EXPECT_EQ(t.Data()[12], 1.0f);
    EXPECT_EQ(t.Data()[13], 2.0f);
    EXPECT_EQ(t.Data()[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    // The constructor takes its numbers row by row although storage goes by column: 2 is at (0,
    // 1), while the second number in memory is 5, from (1, 0).
    const Matrix4x4 rows(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(rows(0, 1), 2.0f);
    EXPECT_EQ(rows.Data()[1], 5.0f);
    EXPECT_EQ(rows.Transpose()(0, 1), 5.0f);
}

TEST(Matrix4x4, TrsMatchesQuaternionRotation) {
    const Vector3 position(4, -2, 7);
    const Quaternion rotation = Quaternion::Euler(25, -140, 60);
    const Vector3 scale(2, 0.5f, 3);
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    // The rightmost factor acts first, so a point is scaled, then rotated, then moved.
    const Matrix4x4 product =
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);

    for (const Vector3& p : {Vector3::Zero, Vector3(1, 2, 3), Vector3(-5, 0.25f, 9)}) {
        const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected)) << p;
        EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected)) << p;
        EXPECT_TRUE(Near(product.MultiplyPoint3x4(p), expected)) << p;
        // A vector is a direction, so the position is left out here.
        EXPECT_TRUE(Near(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p))) << p;
    }
}

TEST(Matrix4x4, InverseTimesMatrixIsIdentity) {
    const Matrix4x4 trs =
        Matrix4x4::TRS(Vector3(4, -2, 7), Quaternion::Euler(25, -140, 60), Vector3(2, 0.5f, 3));
    EXPECT_TRUE(NearIdentity(trs.Inverse() * trs));
    EXPECT_TRUE(NearIdentity(trs * trs.Inverse()));

    // A projective matrix, not just a rigid one.
    const Matrix4x4 viewProjection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 500) *
                                     Matrix4x4::ViewLookAt(Vector3(3, 4, -10), Vector3(0, 1, 0));
    // The product with the projection is allowed ten times the error of the matrices above.
    EXPECT_TRUE(NearIdentity(viewProjection.Inverse() * viewProjection, 1e-3f));
    EXPECT_NEAR(Matrix4x4::Scale(Vector3(2, 3, 4)).Determinant(), 24.0f, 1e-4f);
}

TEST(Matrix4x4, SingularInverseWarnsAndGivesIdentity) {
    Log::SetConsoleEnabled(false);
    LogRecorder log;
    // Scaling y by 0 flattens space, so the determinant is 0 and no inverse exists.
    const Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 0, 1));
    EXPECT_TRUE(NearIdentity(flat.Inverse(), 0.0f));
    EXPECT_EQ(log.Count("Math: Inverse of a singular matrix"), 1);
}

TEST(Matrix4x4, ViewIsInverseCameraPose) {
    const Vector3 eye(2, 3, -6);
    const Quaternion rotation = Quaternion::Euler(15, 40, 0);
    const Matrix4x4 view = Matrix4x4::View(eye, rotation);
    EXPECT_TRUE(NearIdentity(view * Matrix4x4::TRS(eye, rotation, Vector3::One)));
    // What the camera looks at lies on view +Z.
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(eye + rotation * Vector3::Forward * 5.0f), Vector3(0, 0, 5)));

    // A camera turned to face +X has -Z on its right; nothing is mirrored.
    const Matrix4x4 facingX = Matrix4x4::ViewLookAt(Vector3::Zero, Vector3(10, 0, 0));
    // Facing +X, the 10 along x becomes depth and the height of 2 stays. The -3 in z turns into 3
    // to the right.
    const Vector3 inView = facingX.MultiplyPoint3x4(Vector3(10, 2, -3));
    EXPECT_TRUE(Near(inView, Vector3(3, 2, 10)));
}

TEST(Matrix4x4, PerspectiveMapsFrustumToGlClipSpace) {
    struct Case {
        float fov, aspect, zNear, zFar;
    };
    const Case cases[] = {{60, 16.0f / 9.0f, 0.3f, 1000}, {90, 1, 0.01f, 100}, {35, 0.5f, 1, 2}};
    for (const Case& c : cases) {
        const Matrix4x4 p = Matrix4x4::Perspective(c.fov, c.aspect, c.zNear, c.zFar);
        // The near plane lands on -1 and the far plane on 1, the depth range of OpenGL.
        // MultiplyPoint has to divide by w for this to hold.
        EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, c.zNear)).z, -1.0f, 1e-4f) << c.fov;
        EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, c.zFar)).z, 1.0f, 1e-4f) << c.fov;
        // The frustum edges land on the NDC edges at any depth.
        const float depth = (c.zNear + c.zFar) * 0.5f;
        // The field of view is vertical. In the 90 degree row the tangent of 45 is 1, so half the
        // height equals the depth; the aspect then gives the width.
        const float halfHeight = depth * std::tan(c.fov * 0.5f * Mathf::kDeg2Rad);
        const Vector3 corner = p.MultiplyPoint(Vector3(halfHeight * c.aspect, halfHeight, depth));
        EXPECT_NEAR(corner.x, 1.0f, 1e-4f) << c.fov;
        EXPECT_NEAR(corner.y, 1.0f, 1e-4f) << c.fov;
        // Clip w is view depth.
        EXPECT_EQ(p(3, 2), 1.0f);
        EXPECT_EQ(p(3, 3), 0.0f);
    }
}

TEST(Matrix4x4, OrthographicMapsBoxToUnitCube) {
    const Matrix4x4 o = Matrix4x4::Orthographic(0, 800, 0, 600, -1, 1);
    // Depth keeps its direction: z = -1 goes to -1 and z = 1 to 1, while the pixel corners go to
    // the corners of the cube.
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(0, 0, -1)), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(800, 600, 1)), Vector3(1, 1, 1)));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(400, 300, 0)), Vector3::Zero));
}

TEST(Matrix4x4, BadProjectionsWarnAndGiveIdentity) {
    Log::SetConsoleEnabled(false);
    LogRecorder log;
    // In turn: a near plane at 0, a far plane in front of the near one, a field of view of 180
    // degrees, and a box without width. Each would need a division by zero, an infinite tangent or
    // a reversed depth range.
    EXPECT_TRUE(NearIdentity(Matrix4x4::Perspective(60, 1, 0, 100), 0.0f));
    EXPECT_TRUE(NearIdentity(Matrix4x4::Perspective(60, 1, 10, 5), 0.0f));
    EXPECT_TRUE(NearIdentity(Matrix4x4::Perspective(180, 1, 0.1f, 5), 0.0f));
    EXPECT_TRUE(NearIdentity(Matrix4x4::Orthographic(0, 0, 0, 1, 0, 1), 0.0f));
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

} // namespace
