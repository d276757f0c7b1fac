/*
 * Checks that random draws can be replayed from a seed, keep to their ranges and fill their
 * shapes. Random works on one shared state set by InitState, while each RandomStream carries its
 * own, so most tests use a local stream with a fixed seed and give the same result on every run.
 */
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

// Reseeds the shared state before drawing, so the result depends on the seed alone. Mixing five
// kinds of draw also catches a change in how much of the sequence any one of them uses up.
std::vector<float> Draws(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(-50, 50)));
        out.push_back(Random::Range(5.0f, 10.0f));
        out.push_back(Random::Value());
        out.push_back(Random::InsideUnitCircle().x);
        out.push_back(Random::OnUnitSphere().z);
    }
    return out;
}

TEST(Random, SameSeedReplaysTheSameRun) {
    const std::vector<float> first = Draws(1234);
    EXPECT_EQ(Draws(1234), first);
    EXPECT_NE(Draws(1235), first);

    // An own stream with the same seed follows the same sequence without touching the shared one.
    Random::InitState(77);
    const float sharedFirst = Random::Value();
    Random::InitState(77);
    RandomStream own(77u);
    EXPECT_EQ(own.Value(), sharedFirst);
    own.Value();
    EXPECT_EQ(Random::Value(), sharedFirst);
}

TEST(Random, GeneratorIsPcg32) {
    // Published reference output of PCG32 seeded with (42, 54); replays depend on it never changing.
    RandomStream stream(42ull, 54ull);
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t e : expected)
        EXPECT_EQ(stream.NextUInt(), e);
}

TEST(Random, IntRangeExcludesMax) {
    RandomStream stream(9u);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int v = stream.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(stream.Range(5, 5), 5);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(stream.Range(5, 2), 5);
    EXPECT_EQ(stream.Range(7, 8), 7);
    // The span here is 2^32 - 1, which does not fit in an int, so computing max - min in int would
    // overflow.
    for (int i = 0; i < 100; ++i)
        EXPECT_LT(stream.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    // The unit mapping reaches both ends exactly.
    EXPECT_EQ(RandomStream::UnitFloat(0u), 0.0f);
    EXPECT_EQ(RandomStream::UnitFloat(0xffffffffu), 1.0f);
    // Floats just below 2^32 lie 256 apart, so this value, 257 below 2^32, must still map under 1.
    EXPECT_LT(RandomStream::UnitFloat(0xfffffeffu), 1.0f);

    RandomStream stream(3u);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float v = stream.Range(5.0f, 10.0f);
        ASSERT_GE(v, 5.0f);
        ASSERT_LE(v, 10.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        // Reversed float bounds still give a value between them, unlike the integer version, which
        // returns its first argument.
        const float reversed = stream.Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    // Evenly spread draws put about 20000 * 0.01 / 5 = 40 values this close to each end.
    EXPECT_LT(low, 5.01f);
    EXPECT_GT(high, 9.99f);
    EXPECT_EQ(stream.Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, PointsStayInTheirShapes) {
    RandomStream stream(11u);
    float maxCircle = 0.0f;
    Vector3 sphereSum;
    for (int i = 0; i < 5000; ++i) {
        const float circle = stream.InsideUnitCircle().Magnitude();
        ASSERT_LE(circle, 1.0f);
        maxCircle = std::max(maxCircle, circle);
        ASSERT_LE(stream.InsideUnitSphere().SqrMagnitude(), 1.0f);
        const Vector3 on = stream.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        sphereSum += on;
    }
    EXPECT_GT(maxCircle, 0.99f);
    // Directions spread evenly: their mean is near the centre.
    EXPECT_LT((sphereSum / 5000.0f).Magnitude(), 0.05f);
}

} // namespace
