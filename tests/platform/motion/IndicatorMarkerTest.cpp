/*
 * Checks where IndicatorMarker::Place puts a marker and which kind it chooses, for targets in
 * view, outside the screen and behind the camera.
 */
#include "platform/motion/IndicatorMarker.h"

#include <gtest/gtest.h>

TEST(IndicatorMarker, BoxOnScreenArrowAtTheEdgeOtherwise) {
    struct Case {
        const char* what;
        Vector2 screen;
        float depth;
        IndicatorMarker::Kind kind;
        Vector2 position;
        float angle;
    };
    // Arrows stay 50 inside the border, so the right edge is at 1000 - 50 = 950. Behind the camera
    // the image is mirrored about the centre: x = 200 becomes 800 and is then pushed out to 950.
    const float w = 1000, h = 500, m = 50;
    const Case cases[] = {
        {"in view", {300, 200}, 10, IndicatorMarker::Kind::Box, {300, 200}, 0},
        {"off to the right", {3000, 250}, 10, IndicatorMarker::Kind::Arrow, {950, 250}, 0},
        {"above", {500, -900}, 10, IndicatorMarker::Kind::Arrow, {500, 50}, 90},
        {"behind, on the left of the image, so really to the right", {200, 250}, -5, IndicatorMarker::Kind::Arrow,
         {950, 250}, 0},
        {"left", {-100, 250}, 3, IndicatorMarker::Kind::Arrow, {50, 250}, 180},
    };
    for (const Case& c : cases) {
        IndicatorMarker marker = IndicatorMarker::Place(c.screen, c.depth, w, h, m);
        EXPECT_EQ(marker.kind, c.kind) << c.what;
        EXPECT_NEAR(marker.position.x, c.position.x, 0.01f) << c.what;
        EXPECT_NEAR(marker.position.y, c.position.y, 0.01f) << c.what;
        if (c.kind == IndicatorMarker::Kind::Arrow) {
            // The sign is dropped because 180 and -180 point the same way.
            EXPECT_NEAR(std::fabs(marker.angle), c.angle, 0.01f) << c.what;
        }
    }
}
