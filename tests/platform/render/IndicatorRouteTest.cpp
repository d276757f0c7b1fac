/*
 * Checks where a marker made of one or more rectangles comes to rest when parts of the screen are
 * kept out. The rectangles are offsets from the marker's position, and the route runs from the
 * wanted spot towards the centre. A table covers horizontal routes with known stops, and a second
 * test covers a slanted route.
 */
#include "platform/render/IndicatorRoute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
// An arrow 80 wide with a 100 x 40 pill 100 behind its tail, pointing right.
const std::vector<Rect> kArrowAndPill{Rect(-40, -40, 80, 80), Rect(-150, -20, 100, 40)};
const std::vector<Rect> kArrowOnly{Rect(-40, -40, 80, 80)};
} // namespace

// The marker slides in along its ray, never out, until no part of it touches a kept-out rectangle.
TEST(IndicatorRoute, SlidesInAlongTheRayUntilEveryPartIsClear) {
    const Vector2 centre(500, 250);
    struct Case {
        const char* what;
        Vector2 at;
        const std::vector<Rect>* parts;
        std::vector<Rect> keepOuts;
        Vector2 expected;
    };
    // With a half width of 40, the button at x 850 stops the arrow at 810. In the pair, that spot
    // still overlaps the second rectangle, which starts at 700, so the stop is 660. Under the band
    // from 780 to 820 the arrow starts clear at 950 but its pill spans 800 to 900; both parts are
    // clear only at 740. With no clear spot at all the result is the centre.
    const Case cases[] = {
        {"nothing kept out", {950, 250}, &kArrowOnly, {}, {950, 250}},
        {"a button away from the path", {950, 250}, &kArrowOnly, {Rect(800, 0, 200, 100)}, {950, 250}},
        {"a button on the right edge", {950, 250}, &kArrowOnly, {Rect(850, 200, 150, 100)}, {810, 250}},
        {"the pill under a band", {950, 250}, &kArrowAndPill, {Rect(780, 0, 40, 500)}, {740, 250}},
        {"a pair", {950, 250}, &kArrowOnly, {Rect(850, 200, 150, 100), Rect(700, 230, 120, 40)}, {660, 250}},
        {"a band over the centre", {950, 250}, &kArrowOnly, {Rect(0, 0, 1000, 500)}, {500, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 got = IndicatorRoute::ClearOf(centre, c.at, *c.parts, c.keepOuts);
        EXPECT_NEAR(got.x, c.expected.x, 1.0f);
        EXPECT_NEAR(got.y, c.expected.y, 1.0f);
    }
}

TEST(IndicatorRoute, ADiagonalArrowKeepsItsDirectionAndClearsTheCorner) {
    const Vector2 centre(960, 540), corner(1860, 60);
    // The top right buttons.
    const std::vector<Rect> buttons{Rect(1630, 30, 260, 130)};
    const Vector2 got = IndicatorRoute::ClearOf(centre, corner, kArrowOnly, buttons);
    const Vector2 was = corner - centre, now = got - centre;
    // The cross product is the distance from the ray times the length of `was`, so scaling the
    // tolerance by that length allows one unit of sideways drift.
    EXPECT_NEAR(was.x * now.y - was.y * now.x, 0.0f, 1.0f * was.Magnitude()) << "still on the ray";
    EXPECT_LT(now.Magnitude(), was.Magnitude());
    const Rect arrow(got.x - 40, got.y - 40, 80.0f, 80.0f);
    EXPECT_FALSE(arrow.Overlaps(buttons[0])) << arrow;
    // The arrow clears the buttons once its centre is at y 200, which is about 0.71 of the way
    // out, so 0.6 leaves room without accepting a needless retreat.
    EXPECT_GT(now.Magnitude(), was.Magnitude() * 0.6f) << "no farther in than it needs";
}
