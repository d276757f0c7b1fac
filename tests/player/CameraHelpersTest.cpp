/*
 * Checks two camera and pose helpers in small scenes of their own: a caller that sets off a shake
 * on a shaker in another object, and a component that copies a hierarchy's local positions into a
 * list and pastes them back.
 */
#include "EngineFixture.h"

#include "platform/motion/CameraShaker.h"
#include "player/CameraShakerCalling.h"
#include "player/CopyMixamoTransform.h"

using CameraHelpers = EngineFixture;

TEST_F(CameraHelpers, ShakeCallStartsAShakeThatFadesBackToRest) {
    CameraShaker* shaker = nullptr;
    CameraShakerCalling* caller = nullptr;
    LoadAndStep("S", [&](Scene& s) {
        shaker = &s.CreateObject("CameraHolder").AddComponent<CameraShaker>();
        caller = &s.CreateObject("Rifle").AddComponent<CameraShakerCalling>();
    });
    Vector3 rest = shaker->GetTransform().LocalPosition();
    caller->ShakeCameraInstance();
    EXPECT_EQ(shaker->ActiveShakeCount(), 1);
    StepSeconds(0.1);
    // Exact comparison, because even a tiny offset counts as shaking here, and the end of the
    // shake must restore the very same position.
    EXPECT_FALSE(Vector3::ExactlyEquals(shaker->GetTransform().LocalPosition(), rest));
    StepSeconds(1.5);
    EXPECT_EQ(shaker->ActiveShakeCount(), 0);
    EXPECT_TRUE(Vector3::ExactlyEquals(shaker->GetTransform().LocalPosition(), rest));
}

TEST_F(CameraHelpers, PoseIsPastedByPositionInTheList) {
    CopyMixamoTransform* pose = nullptr;
    LoadAndStep("S", [&](Scene& s) {
        auto& root = s.CreateObject("Enemy");
        pose = &root.AddComponent<CopyMixamoTransform>();
        s.CreateObject("Hips", &root.GetTransform()).GetTransform().SetLocalPosition(Vector3(0, 1, 0));
        s.CreateObject("Head", &root.GetTransform()).GetTransform().SetLocalPosition(Vector3(0, 2, 0));
    });
    pose->CopyTransformValues();
    // Three entries for two children: the root takes the first, then Hips with y = 1 and Head with
    // y = 2.
    ASSERT_EQ(pose->Pos.size(), 3u);
    // Swap the children: the pose follows the list order, not the names.
    Transform& root = pose->GetTransform();
    Transform* hips = root.GetChild(0);
    // Detaching and attaching again moves Hips behind Head, so Head becomes child 0 and receives
    // the y = 1 that was copied from Hips.
    hips->SetParent(nullptr);
    hips->SetParent(&root);
    pose->PasteTransformValues();
    EXPECT_FLOAT_EQ(root.GetChild(0)->LocalPosition().y, 1.0f);
    EXPECT_EQ(root.GetChild(0)->GetObject().Name(), "Head");
}
