/*
 * Checks the easing curves in three ways: limits and names for each kind, symmetry between the In,
 * Out and InOut curves of a family, and fixed values for single curves. The symmetry tests catch
 * one curve that disagrees with its relatives; the fixed values catch a family that is wrong as a
 * whole.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

// Relies on the kinds being numbered from 0 to kEaseCount - 1 without gaps.
Ease KindAt(int i) {
    return static_cast<Ease>(i);
}

struct Family {
    Ease in, out, inOut;
    bool inOutIsHalvedIn; ///< InOut(t) == In(2t) / 2 on the first half (not for Back and Elastic).
};

const Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
};

// Points on both sides of the middle, and 0.5 itself, where an InOut curve changes halves.
const float kSamples[] = {0.05f, 0.2f, 0.35f, 0.5f, 0.61f, 0.8f, 0.97f};

} // namespace

TEST(Easing, EveryKindStartsAtZeroEndsAtOneAndClamps) {
    for (int i = 0; i < kEaseCount; ++i) {
        SCOPED_TRACE(Easing::Name(KindAt(i)));
        EXPECT_EQ(Easing::Evaluate(KindAt(i), 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(KindAt(i), 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(KindAt(i), -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(KindAt(i), 1.5f), 1.0f);
        // NaN fails every ordered comparison, so a clamp has to be written with it in mind to
        // return 0.
        EXPECT_EQ(Easing::Evaluate(KindAt(i), std::nanf("")), 0.0f);
    }
}

TEST(Easing, NamesAreUniqueAndParseBack) {
    std::set<std::string> seen;
    for (int i = 0; i < kEaseCount; ++i) {
        const std::string name = Easing::Name(KindAt(i));
        EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(Easing::TryParse(name, parsed)) << name;
        EXPECT_EQ(parsed, KindAt(i));
    }
    Ease untouched = Ease::OutBack;
    // Parsing is case-sensitive, and a failed parse must leave the output alone.
    EXPECT_FALSE(Easing::TryParse("outback", untouched));
    EXPECT_EQ(untouched, Ease::OutBack);
    // The first number past the last kind must give a fallback name, not a read outside the names.
    EXPECT_STREQ(Easing::Name(static_cast<Ease>(kEaseCount)), "Unknown");
}

// Out is In played backward and upside down; InOut is point-symmetric about (0.5, 0.5). A wrong sign
// or constant in one curve of a family breaks these.
TEST(Easing, FamiliesAreMirrorImages) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(Easing::Name(f.in));
        for (float t : kSamples) {
            // For the quadratic family at 0.2: In gives 0.04, and Out at 0.8 gives 0.96, so 1 -
            // 0.96 matches.
            EXPECT_NEAR(Easing::Evaluate(f.in, t), 1.0f - Easing::Evaluate(f.out, 1.0f - t), 1e-5f) << t;
            EXPECT_NEAR(Easing::Evaluate(f.inOut, t), 1.0f - Easing::Evaluate(f.inOut, 1.0f - t), 1e-5f) << t;
            if (f.inOutIsHalvedIn && t < 0.5f) {
                // At 0.2 InOutQuad gives 0.08, half of InQuad at 0.4, which is 0.16.
                EXPECT_NEAR(Easing::Evaluate(f.inOut, t), Easing::Evaluate(f.in, 2.0f * t) / 2.0f, 1e-5f)
                    << t;
            }
        }
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease kind;
        float t;
        float expected;
    };
    // The values follow from the formulas: InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. InBack dips
    // below 0 and OutElastic rises above 1, so results must not be clamped to that range.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.kind, c.t), c.expected, 1e-4f)
            << Easing::Name(c.kind) << " at " << c.t;
    }
}
