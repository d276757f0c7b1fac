/*
 * Checks colour arithmetic: bytes are divided by 255, so 51 gives 0.2, Lerp holds its weight
 * between 0 and 1, and a product multiplies channel by channel, alpha included.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

namespace {

TEST(Color, BytesLerpAndTint) {
    EXPECT_EQ(Color::FromBytes(255, 0, 51), Color(1.0f, 0.0f, 0.2f, 1.0f));
    EXPECT_EQ(Color::FromBytes(0, 0, 0, 0), Color::Clear);
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 3.0f), Color::White);
    EXPECT_EQ(Color::Lerp(Color::Clear, Color::White, -1.0f), Color::Clear);
    EXPECT_EQ(Color::Red * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(Color::White.WithAlpha(0.25f).a, 0.25f);
    EXPECT_NE(Color::Red, Color::Magenta);
}

} // namespace
