/*
 * Tests the camera effects without the full player: a curve-driven head bob, a landing dip and a
 * kick of the field of view. The head bob is called directly and returns a position, while the dip
 * and the kick are routines that need a behaviour to run them and frames to advance them. The
 * fixture supplies that behaviour and a camera.
 */
#include "EngineFixture.h"

#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"
#include "player/firstperson/CurveControlledBob.h"
#include "player/firstperson/FOVKick.h"
#include "player/firstperson/LerpControlledBob.h"

using namespace Tessk::Utility;

namespace {
// Gives the two effects a live component whose StartRoutine and StopAllRoutines can run them.
struct Holder : Behaviour {
    LerpControlledBob dip;
    FOVKick kick;
};

class CameraMotion : public EngineFixture {
protected:
    CameraMotion() {
        LoadAndStep("S", [this](Scene& s) {
            auto& o = s.CreateObject("Player");
            holder = &o.AddComponent<Holder>();
            camera = &s.CreateObject("Camera", &o.GetTransform()).AddComponent<Camera>();
        });
    }
    Holder* holder = nullptr;
    Camera* camera = nullptr;
};
} // namespace

TEST_F(CameraMotion, HeadBobRisesOnTheFirstStepDipsOnTheSecondAndFlattensZ) {
    camera->GetTransform().SetLocalPosition(Vector3(0, 0.8f, 0.3f));
    CurveControlledBob bob;
    bob.Setup(*camera, 1.0f);
    // One full cycle is 2 curve units: one step up, one step down.
    EXPECT_FLOAT_EQ(bob.m_Time, 2.0f);
    // Stepping the cycle by 0.5 curve units at a time: speed 30 over a 1/60 s step.
    std::vector<float> heights;
    // Each call returns the current height and then moves on, so the samples lie at 0, 0.5, 1 and
    // 1.5: rest, top, rest, bottom. No engine step is needed in between.
    for (int i = 0; i < 5; ++i) heights.push_back(bob.DoHeadBob(30.0f).y);
    EXPECT_NEAR(heights[0], 0.8f, 1e-4f);
    EXPECT_NEAR(heights[1], 0.8f + 0.33f, 1e-4f);
    EXPECT_NEAR(heights[2], 0.8f, 1e-4f);
    EXPECT_NEAR(heights[3], 0.8f - 0.33f, 1e-4f);
    // The camera sits at z = 0.3, yet the returned position has z = 0.
    EXPECT_EQ(bob.DoHeadBob(0.0f).z, 0.0f);
}

TEST_F(CameraMotion, LandingDipGoesDownAndBackOverItsDurationAndZeroDurationEndsAtOnce) {
    // BobDuration is still at its default here, and the offset is already 0 with no frame stepped.
    holder->StartRoutine(holder->dip.DoBobCycle());
    EXPECT_EQ(holder->dip.Offset(), 0.0f);
    holder->dip.BobDuration = 0.2f;
    holder->dip.BobAmount = 0.1f;
    holder->StartRoutine(holder->dip.DoBobCycle());
    // BobDuration covers one direction only: the dip is at its lowest after 0.2 s and needs as
    // long again to return.
    StepSeconds(0.2);
    EXPECT_NEAR(holder->dip.Offset(), 0.1f, 0.02f);
    StepSeconds(0.25);
    EXPECT_EQ(holder->dip.Offset(), 0.0f);
}

TEST_F(CameraMotion, FovKickGoesUpAndBackToTheRestingView) {
    // The curve has no default, and Setup refuses to work without one.
    holder->kick.IncreaseCurve = AnimationCurve::Linear(0, 0, 1, 1);
    camera->SetFieldOfView(60.0f);
    holder->kick.Setup(camera);
    holder->StartRoutine(holder->kick.FOVKickUp());
    // A little over one second, so the kick has surely reached its end, 3 degrees above the
    // resting 60.
    StepSeconds(1.1);
    EXPECT_NEAR(camera->FieldOfView(), 63.0f, 0.1f);
    // Keeps the upward routine from writing the field of view while the downward one runs.
    holder->StopAllRoutines();
    holder->StartRoutine(holder->kick.FOVKickDown());
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
    holder->StartRoutine(holder->kick.FOVKickDown());
    // Read without a step in between, so StartRoutine itself must run the routine up to its end.
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f) << "already at rest: ends at once";
}

TEST_F(CameraMotion, FovKickSetUpFailsWithoutCameraOrCurve) {
    FOVKick kick;
    try {
        // This kick lacks a curve too, so the message also shows that the camera is checked first.
        kick.Setup(nullptr);
        // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
        FAIL() << "no camera must fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "FOVKick camera is null, please supply the camera to the constructor");
    }
    try {
        kick.Setup(camera);
        FAIL() << "no curve must fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "FOVKick Increase curve is null, please define the curve for the field of view kicks");
    }
}
