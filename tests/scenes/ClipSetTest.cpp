/*
 * Checks the values of clips built by ClipSet against a small rig with a known rest pose, made
 * afresh for each test. Most tests add tracks to a set, call Build and sample the clips through
 * At, expecting the rest value plus the key's offset. The cycle test needs no clip and reads the
 * generated keys directly.
 */
#include "EngineFixture.h"

#include "models/ClipSet.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPose.h"
#include "platform/log/LogRecorder.h"
#include "platform/scene/SceneObject.h"

#include <cmath>
#include <memory>

namespace {
using P = AnimatedProperty;

/// "Rig" with an arm turned 30 degrees down at rest and a leg standing 0.5 below it.
class ClipSetTest : public EngineFixture {
protected:
    void SetUp() override {
        LoadAndStep("S", [&](Scene& s) {
            rig = &s.CreateObject("Rig").GetTransform();
            SceneObject& arm = s.CreateObject("Arm", rig);
            arm.GetTransform().SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
            SceneObject& leg = s.CreateObject("Leg", rig);
            leg.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
        });
    }
    // A missing channel fails the expectation here and returns -999, far from any expected value,
    // so the caller's comparison fails as well.
    static float At(const AnimationClip& clip, const std::string& path, P property, double time) {
        AnimationPose pose;
        clip.Sample(time, pose);
        float value = -999.0f;
        EXPECT_TRUE(pose.TryGet(path, property, &value)) << path;
        return value;
    }
    // Points at a transform inside the scene's "Rig" object; it is null until SetUp has run.
    Transform* rig = nullptr;
};
} // namespace

TEST_F(ClipSetTest, KeysAreOffsetsFromRestAndEveryClipHoldsTheOthersChannelsAtRest) {
    ClipSet set(*rig);
    set.Add("Swing", 1.0f, false, {{"Arm", P::LocalEulerX, {{0.0f, 0.0f}, {1.0f, 40.0f}}}});
    set.Add("Step", 1.0f, false, {{"Leg", P::LocalPositionY, {{0.0f, 0.0f}, {0.5f, 0.2f}, {1.0f, 0.0f}}}});
    const auto clips = set.Build();
    ASSERT_EQ(clips.size(), 2u);
    const AnimationClip& swing = *clips[0];
    const AnimationClip& step = *clips[1];
    EXPECT_EQ(swing.Name(), "Swing");
    // The arm rests at 30 degrees and the last key adds 40, hence 70.
    EXPECT_NEAR(At(swing, "Arm", P::LocalEulerX, 1.0), 70.0f, 1e-3f);
    // The swing turns only X, but writes the other axes of the turned part, and the leg's rest.
    EXPECT_NEAR(At(swing, "Arm", P::LocalEulerY, 0.5), 0.0f, 1e-3f);
    EXPECT_NEAR(At(swing, "Leg", P::LocalPositionY, 0.5), -0.5f, 1e-4f);
    // The middle key lifts the leg by 0.2 from its rest at -0.5.
    EXPECT_NEAR(At(step, "Leg", P::LocalPositionY, 0.5), -0.3f, 1e-4f);
    EXPECT_NEAR(At(step, "Arm", P::LocalEulerX, 0.5), 30.0f, 1e-3f);
}

TEST_F(ClipSetTest, HoldsDoNotOvershootAndLoopsJoinSmoothly) {
    ClipSet set(*rig);
    set.Add("Lift", 1.0f, false,
            {{"Arm", P::LocalEulerZ, {{0.0f, 0.0f}, {0.2f, 60.0f}, {0.8f, 60.0f}, {1.0f, 0.0f}}}});
    set.Add("Bob", 2.0f, true, {ClipSet::Wave("Leg", P::LocalPositionX, 2.0f, 0.1f, 0.1f)});
    const auto clips = set.Build();
    const AnimationClip& lift = *clips[0];
    // Both keys around this stretch are 60, so a curve that carried the slope of the rise into the
    // hold would swing past it.
    for (double t = 0.2; t <= 0.8; t += 0.05)
        EXPECT_NEAR(At(lift, "Arm", P::LocalEulerZ, t), 60.0f, 0.01f) << "held at t " << t;

    const AnimationClip& bob = *clips[1];
    const float dt = 1e-3f;
    const float startSlope =
        (At(bob, "Leg", P::LocalPositionX, dt) - At(bob, "Leg", P::LocalPositionX, 0.0)) / dt;
    // Both samples stay just short of 2.0, so neither can wrap round to the start of the loop.
    const float endSlope =
        (At(bob, "Leg", P::LocalPositionX, 2.0 - 1e-6) - At(bob, "Leg", P::LocalPositionX, 2.0 - dt - 1e-6)) /
        dt;
    // The phase of 0.1 is a tenth of a turn, 0.2 pi, so the loop starts at about 0.059; the leg's
    // rest X is 0 and adds nothing.
    EXPECT_NEAR(At(bob, "Leg", P::LocalPositionX, 0.0), 0.1f * std::sin(0.2f * 3.14159265f), 1e-4f);
    EXPECT_NEAR(startSlope, endSlope, 0.02f) << "the loop's seam has no kink";
    EXPECT_NEAR(startSlope, 0.1f * 3.14159265f * std::cos(0.2f * 3.14159265f), 0.03f) << "a sine's slope";
}

TEST_F(ClipSetTest, CycleShiftsTheKeysByItsPhase) {
    const ClipSet::Track lead = ClipSet::Cycle("Leg", P::LocalEulerX, 1.0f, {0, 10, 20, 30, 0});
    // Five values make four steps, so a phase of 0.5 moves them by two: key 0 gets the 20 of the
    // lead's key 2.
    const ClipSet::Track lag = ClipSet::Cycle("Leg", P::LocalEulerX, 1.0f, {0, 10, 20, 30, 0}, 0.5f);
    ASSERT_EQ(lag.keys.size(), 5u);
    EXPECT_FLOAT_EQ(lead.keys[1].offset, 10.0f);
    EXPECT_FLOAT_EQ(lag.keys[0].offset, 20.0f);
    EXPECT_FLOAT_EQ(lag.keys[2].offset, 0.0f);
    EXPECT_FLOAT_EQ(lag.keys[4].offset, lag.keys[0].offset) << "the loop closes";
    EXPECT_FLOAT_EQ(lag.keys[4].time, 1.0f);
}

TEST_F(ClipSetTest, ATrackOfAMissingPartWarnsAndIsLeftOut) {
    // The recorder has to exist before the set is filled and built, or the warning could go
    // uncounted.
    LogRecorder recorder;
    ClipSet set(*rig);
    set.Add(
        "Wave", 1.0f, true,
        {{"Tail", P::LocalEulerY, {{0.0f, 0.0f}, {1.0f, 5.0f}}}, {"Leg", P::LocalPositionZ, {{0.0f, 0.1f}}}});
    const auto clips = set.Build();
    EXPECT_EQ(recorder.Count("'Tail'"), 1);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->FindCurve("Tail", P::LocalEulerY), nullptr);
    EXPECT_NEAR(At(*clips[0], "Leg", P::LocalPositionZ, 0.5), 0.1f, 1e-5f);
}
