/*
 * Checks curve evaluation between keys and outside them, and the edge cases of adding keys.
 * Between two keys the curve is a cubic Hermite segment shaped by the left key's out tangent and
 * the right key's in tangent; beyond the ends the wrap mode decides which time is sampled.
 * Expected values are worked out by hand from small key sets.
 */
#include "platform/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(AnimationCurve, HermiteUsesBothKeysTangents) {
    // Out tangent 2 at the first key, flat arrival at the second, over a 2 s segment.
    AnimationCurve curve({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 4.0f, 0.0f, 0.0f)});
    // Tangents are scaled by the segment length: at t=1, halfway, the value is 0.5 * 4 from the
    // end key plus 0.125 * (2 * 2) from the out tangent, which is 2.5.
    struct Case {
        float time, expected;
    } cases[] = {
        {0.0f, 0.0f},
        {2.0f, 4.0f},
        {1.0f, 2.5f},
        {0.5f, 1.1875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << "t=" << c.time;

    // Near the first key the slope is the out tangent.
    float h = 1e-3f;
    EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0.0f)) / h, 2.0f, 1e-2f);
}

TEST(AnimationCurve, LinearEaseAndConstantHelpers) {
    AnimationCurve linear = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    EXPECT_NEAR(linear.Evaluate(2.0f), 15.0f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 12.5f, 1e-5f);

    AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f); // slow start
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f); // slow finish
    EXPECT_NEAR(ease.Evaluate(0.2f) + ease.Evaluate(0.8f), 1.0f, 1e-6f);

    AnimationCurve constant = AnimationCurve::Constant(0.0f, 5.0f, 7.0f);
    for (float t : {-1.0f, 0.0f, 2.5f, 5.0f, 9.0f})
        EXPECT_EQ(constant.Evaluate(t), 7.0f);
}

TEST(AnimationCurve, ClampsOutsideTheKeysUnlessWrapped) {
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 2.0f, 10.0f);
    EXPECT_EQ(curve.Evaluate(-5.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(0.999f), 0.0f);
    EXPECT_EQ(curve.Evaluate(2.001f), 10.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 0.0f);

    curve.SetPostWrap(CurveWrap::Loop);
    // The keys span 1 s from t=1, so 2.25 loops to 1.25 and gives 2.5, while ping-pong below
    // mirrors it to 1.75 and gives 7.5.
    EXPECT_NEAR(curve.Evaluate(2.25f), 2.5f, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(3.5f), 5.0f, 1e-4f);
    curve.SetPostWrap(CurveWrap::PingPong);
    EXPECT_NEAR(curve.Evaluate(2.25f), 7.5f, 1e-4f);
    curve.SetPreWrap(CurveWrap::PingPong);
    EXPECT_NEAR(curve.Evaluate(0.75f), 2.5f, 1e-4f);
}

TEST(AnimationCurve, KeysStaySortedAndInfiniteTangentSteps) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(3.0f), 0.0f);
    EXPECT_EQ(curve.AddKey(Keyframe(2.0f, 5.0f)), 0);
    EXPECT_EQ(curve.Evaluate(-3.0f), 5.0f); // a single key holds everywhere
    EXPECT_EQ(curve.AddKey(Keyframe(0.0f, 1.0f)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(1.0f, 3.0f)), 1);
    // A second key at a taken time is refused with -1 and the old value stays.
    EXPECT_EQ(curve.AddKey(Keyframe(1.0f, 99.0f)), -1);
    ASSERT_EQ(curve.KeyCount(), 3);
    EXPECT_EQ(curve.Key(1).value, 3.0f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite out tangent holds the left value until the next key's time instead of entering
    // the cubic.
    AnimationCurve step({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 2.0f)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurve, SmoothTangentsPassThroughNeighbours) {
    AnimationCurve curve({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f), Keyframe(2.0f, 2.0f)});
    curve.SmoothInteriorTangents();
    EXPECT_FLOAT_EQ(curve.Key(1).inTangent, 1.0f);
    EXPECT_FLOAT_EQ(curve.Key(1).outTangent, 1.0f);
    EXPECT_EQ(curve.Key(0).outTangent, 0.0f);
    // AddKey(time, value) smooths the new key against its neighbours.
    AnimationCurve added({Keyframe(0.0f, 0.0f), Keyframe(2.0f, 4.0f)});
    // The slope across the neighbours is (4 - 0) / (2 - 0) = 2, which here is also the mean of the
    // segment slopes 1 and 3.
    int i = added.AddKey(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(added.Key(i).outTangent, 2.0f);
}
