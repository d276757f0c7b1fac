/*
 * Checks both directions of FloatChars: Shortest turns a float into text, and Parse reads the text
 * between two pointers into a double and returns whether it could.
 */
#include "platform/math/FloatChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {
TEST(FloatChars, TheShortestTextReadsBackAsTheSameFloat) {
    // These include the ends of the positive range. 16777217 is 2^24 + 1, which a float cannot
    // hold, so that value is already rounded to 16777216.
    for (float value : {0.1f, 1.0f / 3.0f, 1e30f, -2.5e-7f, 16777217.0f, std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::denorm_min()}) {
        const std::string text = FloatChars::Shortest(value);
        double back = 0.0;
        ASSERT_TRUE(FloatChars::Parse(text.data(), text.data() + text.size(), back)) << text;
        // Narrowed first, because the double nearest to 0.1 is not equal to 0.1f.
        EXPECT_EQ(static_cast<float>(back), value) << text;
    }
    EXPECT_EQ(FloatChars::Shortest(0.1f), "0.1");
    EXPECT_EQ(FloatChars::Shortest(-3.0f), "-3");
}

TEST(FloatChars, OnlyAWholeDecimalIsRead) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {"2.5", true, 2.5},   {"-0.125", true, -0.125}, {"1e3", true, 1000.0}, {"7", true, 7.0},
        {"+1", false, 0},     {" 1", false, 0},         {"1 ", false, 0},      {"", false, 0},
        {"1e", false, 0},     {"0x10", false, 0},       {"abc", false, 0},     {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -42, so a Parse that returns true without storing a number is noticed.
        double value = -42.0;
        const std::string text = c.text;
        EXPECT_EQ(FloatChars::Parse(text.data(), text.data() + text.size(), value), c.read) << "'" << c.text << "'";
        if (c.read) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}
} // namespace
