/*
 * Checks that the camera's conversions between world, screen and viewport space agree with its
 * transform, over poses that range from the identity to mixed pitch, yaw and roll. MakeCamera
 * loads a scene with one camera and poses it; the tests then query it at once. Expected points are
 * built from the transform's own forward axis or TransformPoint, while expected pixels follow from
 * the screen size given to the engine.
 */
#include "platform/render/Camera.h"
#include "EngineFixture.h"
#include "platform/scene/Scene.h"

namespace {

struct Pose {
    Vector3 position;
    Vector3 euler;
};

const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{3, 1, -2}, {0, 90, 0}},
    {{-4, 10, 5}, {35, -120, 0}},
    {{1, 2, 3}, {-20, 200, 15}},
};

class CameraTest : public EngineFixture {
protected:
    Camera& MakeCamera(const Pose& pose) {
        Scene& scene = LoadAndStep("cam", [](Scene& s) { s.CreateObject("Camera").AddComponent<Camera>(); });
        Camera* cam = scene.Objects().front()->GetComponent<Camera>();
        // The pose is set after LoadAndStep and no further step follows, so the camera's queries
        // have to reflect the transform as it stands now, not as it was at the last step.
        cam->GetTransform().SetPosition(pose.position);
        cam->GetTransform().SetEulerAngles(pose.euler);
        return *cam;
    }
};

} // namespace

TEST_F(CameraTest, ViewportCentreRayIsTheForwardFromTheNearPlane) {
    for (const Pose& pose : kPoses) {
        Camera& cam = MakeCamera(pose);
        const Ray ray = cam.ViewportPointToRay({0.5f, 0.5f, 0});
        const Vector3 forward = cam.GetTransform().Forward();
        EXPECT_LT(Vector3::Distance(ray.direction, forward), 1e-5f) << pose.euler;
        EXPECT_LT(Vector3::Distance(ray.origin, pose.position + forward * cam.NearClipPlane()), 1e-4f);
    }
}

TEST_F(CameraTest, PointOnTheForwardAxisIsTheScreenCentre) {
    engine.SetScreenSize(1280, 720);
    for (const Pose& pose : kPoses) {
        Camera& cam = MakeCamera(pose);
        const Vector3 p = pose.position + cam.GetTransform().Forward() * 7.0f;
        const Vector3 screen = cam.WorldToScreenPoint(p);
        // Half of 1280 x 720 is (640, 360), and z carries the distance along the forward axis,
        // here the 7 units used to build the point.
        EXPECT_NEAR(screen.x, 640.0f, 1e-2f);
        EXPECT_NEAR(screen.y, 360.0f, 1e-2f);
        EXPECT_NEAR(screen.z, 7.0f, 1e-4f);
    }
}

TEST_F(CameraTest, ScreenRayPassesBackThroughTheWorldPoint) {
    engine.SetScreenSize(800, 600);
    // These are in the camera's local space with positive z, so whatever the pose, each one lies
    // in front of the camera and can be projected.
    const Vector3 points[] = {{2, 1, 8}, {-3, -2, 5}, {0.5f, 3, 20}};
    for (const Pose& pose : kPoses) {
        Camera& cam = MakeCamera(pose);
        cam.SetFieldOfView(70);
        for (const Vector3& local : points) {
            const Vector3 world = cam.GetTransform().TransformPoint(local);
            const Ray ray = cam.ScreenPointToRay(cam.WorldToScreenPoint(world));
            const Vector3 toPoint = world - ray.origin;
            // The dot product is the distance along a unit direction, so this is the ray's nearest
            // point to the world point. Comparing the two makes the check independent of where on
            // the line the ray starts.
            const Vector3 closest = ray.GetPoint(Vector3::Dot(toPoint, ray.direction));
            EXPECT_LT(Vector3::Distance(closest, world), 1e-3f) << pose.euler << " " << local;
        }
    }
}

TEST_F(CameraTest, ViewportRectAndAspectFollowTheScreen) {
    engine.SetScreenSize(1000, 500);
    Camera& cam = MakeCamera(kPoses[0]);
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
    cam.SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_FLOAT_EQ(cam.Aspect(), 1.0f);
    // The forward axis lands in the middle of the right half.
    const Vector3 screen = cam.WorldToScreenPoint({0, 0, 4});
    // The viewport covers x from 500 to 1000 and the full height of 500, so its middle is (750,
    // 250).
    EXPECT_NEAR(screen.x, 750.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 250.0f, 1e-2f);
    // Top-right corner of the viewport sees up and to the right.
    const Ray corner = cam.ViewportPointToRay({1, 1, 0});
    EXPECT_GT(corner.direction.x, 0.0f);
    EXPECT_GT(corner.direction.y, 0.0f);
    // Dropping x leaves only the vertical part of the angle. It equals half the field of view,
    // which is therefore measured vertically.
    EXPECT_NEAR(Vector3::Angle(Vector3{0, corner.direction.y, corner.direction.z}, Vector3::Forward),
                cam.FieldOfView() * 0.5f, 1e-2f);
}
