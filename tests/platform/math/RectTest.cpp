/*
 * Checks the edges of Rect, which points it contains and when two of them overlap.
 */
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

namespace {

TEST(Rect, EdgesAndContains) {
    const int screenWidth = 1280, screenHeight = 720, w = 33, h = 33;
    // The integer division drops the half before Rect sees it: (1280 - 33) / 2 = 623 and (720 -
    // 33) / 2 = 343. The centre is then 623 + 16.5 = 639.5, not 640.
    const Rect r{(screenWidth - w) / 2, (screenHeight - h) / 2, w, h};
    EXPECT_EQ(r.XMin(), 623.0f);
    EXPECT_EQ(r.YMin(), 343.0f);
    EXPECT_EQ(r.XMax(), 656.0f);
    EXPECT_EQ(r.YMax(), 376.0f);
    EXPECT_EQ(r.Center(), Vector2(639.5f, 359.5f));

    // Minimum edges inside, maximum edges outside.
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Rect unit(0.0f, 0.0f, 10.0f, 5.0f);
    const Case cases[] = {{{0, 0}, true},  {{9.99f, 4.99f}, true}, {{10, 2}, false},
                          {{5, 5}, false}, {{-0.01f, 2}, false},   {{5, 2.5f}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(unit.Contains(c.point), c.inside) << c.point;
    // A negative size covers the same area from the other corner.
    EXPECT_TRUE(Rect(10.0f, 5.0f, -10.0f, -5.0f).Contains(Vector2(5, 2.5f)));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect a(0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_TRUE(a.Overlaps(Rect(5.0f, 5.0f, 10.0f, 10.0f)));
    // The two only touch along x = 10, which shares no area.
    EXPECT_FALSE(a.Overlaps(Rect(10.0f, 0.0f, 5.0f, 5.0f)));
    EXPECT_TRUE(a.Overlaps(Rect::MinMax(2, 2, 3, 3)));
}

} // namespace
