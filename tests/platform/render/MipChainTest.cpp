/*
 * Checks the texture mip chain on small hand-made images: one halving step with known averages,
 * then a whole chain down to a single texel. Grey builds opaque RGBA input from one value per
 * texel, and Reds reads back one channel, so the expected results stay short lists.
 */
#include "platform/render/MipChain.h"

#include <gtest/gtest.h>

namespace {
std::vector<uint8_t> Grey(std::initializer_list<int> values) {
    std::vector<uint8_t> rgba;
    for (int v : values)
        rgba.insert(rgba.end(), {uint8_t(v), uint8_t(v), uint8_t(v), 255});
    return rgba;
}
std::vector<int> Reds(const MipChain::Level& level) {
    std::vector<int> reds;
    for (size_t i = 0; i < level.rgba.size(); i += 4)
        reds.push_back(level.rgba[i]);
    return reds;
}
} // namespace

// Each level averages 2 x 2 texels, rounded to nearest; an odd edge repeats its last row or column.
TEST(MipChain, HalvesWithABoxFilterRoundingToNearest) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<uint8_t> rgba;
        int wantWidth, wantHeight;
        std::vector<int> want;
    };
    // Worked by hand: 1, 2, 2, 2 average 1.75 and round to 2; in the single row, 200 and 255
    // average 227.5 and give 228.
    const Case cases[] = {
        {"2 x 2 blocks", 4, 2, Grey({0, 4, 8, 8, 4, 8, 8, 8}), 2, 1, {4, 8}},
        {"rounded", 2, 2, Grey({1, 2, 2, 2}), 1, 1, {2}},
        {"odd width repeats the last column", 3, 2, Grey({10, 20, 90, 10, 20, 90}), 1, 1, {15}},
        {"one row", 4, 1, Grey({0, 100, 200, 255}), 2, 1, {50, 228}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MipChain::Level level = MipChain::Halve(c.width, c.height, c.rgba.data());
        EXPECT_EQ(level.width, c.wantWidth);
        EXPECT_EQ(level.height, c.wantHeight);
        EXPECT_EQ(Reds(level), c.want);
        EXPECT_EQ(level.rgba[3], 255) << "alpha is averaged too";
    }
}

TEST(MipChain, GoesDownToOneTexelKeepingTheAverage) {
    std::vector<uint8_t> rgba(128 * 32 * 4);
    // Texels alternate 100 and 200 along each row, so the first halving already gives an even 150,
    // which the later levels must keep.
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = uint8_t((i / 4) % 2 ? 200 : 100);
    const std::vector<MipChain::Level> levels = MipChain::Below(128, 32, rgba);
    // The source isn't included: 64 x 16, 32 x 8, 16 x 4, 8 x 2, 4 x 1, 2 x 1 and 1 x 1 make
    // seven. A side that reaches 1 stays there while the other goes on halving.
    ASSERT_EQ(levels.size(), 7u);
    EXPECT_EQ(levels[0].width, 64);
    EXPECT_EQ(levels[0].height, 16);
    EXPECT_EQ(levels[5].width, 2);
    EXPECT_EQ(levels[5].height, 1);
    EXPECT_EQ(levels.back().width, 1);
    EXPECT_EQ(levels.back().height, 1);
    EXPECT_EQ(levels.back().rgba[0], 150);
    EXPECT_TRUE(MipChain::Below(1, 1, {1, 2, 3, 4}).empty());
}
