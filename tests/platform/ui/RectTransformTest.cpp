/*
 * Checks how RectTransform turns anchors, pivot, position and size into pixel rectangles, through
 * parent chains, local scale and canvas scaling. Each test builds a small canvas scene, steps it
 * once and compares ScreenRect with values worked out by hand for a 1920x1080 screen or a resized
 * one. Later changes to scale or screen size are read back without another step, so the rectangles
 * must reflect them at once.
 */
#include "UiFixture.h"

namespace {

// Size is added to the span between the anchors, so it is the full size when they coincide and a
// margin, often negative, when they are apart.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
};

// Compares with a small tolerance because the scaled layouts give fractions such as 33.33. The
// label names the failing case.
void ExpectRect(const Rect& actual, const Rect& expected, const char* label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

} // namespace

using RectTransformLayout = UiFixture;

TEST_F(RectTransformLayout, AnchorsPivotAndOffsetsGiveTopLeftPixelRects) {
    // Layout is y up from the bottom left; screen rects come out y down from the top left.
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 1010, 100, 50}},
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1810, 10, 100, 50}},
        {"centre up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {10, 10}, {955, 435, 10, 10}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 0, 1920, 100}},
        {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {200, 0}, {30, 0, 200, 1080}},
    };
    LoadAndStep("S", [&](Scene& s) {
        Canvas& canvas = AddCanvas(s, "Canvas");
        for (const AnchorCase& c : cases) {
            auto& rt = AddRect(s, c.name, canvas.GetObject(), c.position, c.size);
            // Anchors and pivot are set after position and size, and the expected values hold only
            // if these calls leave both numbers as they are.
            rt.SetAnchors(c.anchorMin, c.anchorMax);
            rt.SetPivot(c.pivot);
        }
    });
    for (const AnchorCase& c : cases)
        ExpectRect(Get<RectTransform>(c.name).ScreenRect(), c.expected, c.name);
}

TEST_F(RectTransformLayout, ChildrenFollowTheParentChainAndItsScale) {
    LoadAndStep("S", [&](Scene& s) {
        Canvas& canvas = AddCanvas(s, "Canvas");
        auto& panel = AddRect(s, "Panel", canvas.GetObject(), {0, 0}, {400, 400});
        // A plain object between passes the panel's rect through.
        SceneObject& group = s.CreateObject("Group", &panel.GetTransform());
        auto& inner = s.CreateObject("Inner", &group.GetTransform()).AddComponent<RectTransform>();
        // Filling the 400 unit parent and then taking 20 off the size leaves 380, with 10 on each
        // side: the panel starts at 760, 340, so this rect starts at 770, 350.
        inner.Stretch();
        inner.SetSizeDelta({-20, -20});
        auto& corner = AddRect(s, "Corner", inner.GetObject(), {0, 0}, {20, 10});
        // Anchor and pivot both sit at the bottom right, so the box ends exactly at the inner
        // rect's corner, 1150, 730, and starts at 1130, 720.
        corner.SetAnchors({1, 0}, {1, 0});
        corner.SetPivot({1, 0});
    });
    ExpectRect(Get<RectTransform>("Inner").ScreenRect(), {770, 350, 380, 380}, "inner");
    ExpectRect(Get<RectTransform>("Corner").ScreenRect(), {1130, 720, 20, 10}, "corner");

    // Scaling the panel about its centre shrinks everything inside, offsets and sizes alike.
    Object("Panel").GetTransform().SetLocalScale(Vector3(0.5f, 0.5f, 1));
    ExpectRect(Get<RectTransform>("Panel").ScreenRect(), {860, 440, 200, 200}, "scaled panel");
    ExpectRect(Get<RectTransform>("Inner").ScreenRect(), {865, 445, 190, 190}, "scaled inner");
    ExpectRect(Get<RectTransform>("Corner").ScreenRect(), {1045, 630, 10, 5}, "scaled corner");
}

TEST_F(RectTransformLayout, CanvasScalesItsUnitsToTheScreen) {
    LoadAndStep("S", [&](Scene& s) {
        Canvas& canvas = AddCanvas(s, "Canvas");
        // Anchored to the top centre with the centre 150 below the edge and a height of 150, the
        // box starts 75 from the top.
        auto& box = AddRect(s, "Box", canvas.GetObject(), {0, -150}, {300, 150});
        box.SetAnchors({0.5f, 1}, {0.5f, 1});
        auto& bar = AddRect(s, "Bar", canvas.GetObject(), {0, 0}, {-100, 60});
        bar.SetAnchors({0, 0}, {1, 0});
        bar.SetPivot({0.5f, 0});
    });
    ExpectRect(Get<RectTransform>("Box").ScreenRect(), {810, 75, 300, 150}, "box at reference size");

    // The smaller screen scales canvas units by 1280 / 1920 = 2/3, so the box's 75 becomes 50 and
    // its width of 300 becomes 200. The bar's 100 units of margin become 200/3 pixels, half on
    // each side.
    engine.SetScreenSize(1280, 720);
    EXPECT_NEAR(Get<Canvas>("Canvas").ScaleFactor(), 2.0f / 3.0f, 1e-5f);
    ExpectRect(Get<RectTransform>("Box").ScreenRect(), {540, 50, 200, 100}, "box at 1280x720");
    ExpectRect(Get<RectTransform>("Bar").ScreenRect(),
               {100.0f / 3.0f, 680.0f, 1280.0f - 200.0f / 3.0f, 40.0f}, "bar at 1280x720");

    // A wide screen: width ratio 2, height ratio 1, blended logarithmically.
    const struct {
        float match;
        // Halfway between ratios 2 and 1 the blend averages their logarithms, giving 2^0.5, about
        // 1.414, rather than the plain average of 1.5.
        float scale;
    } blends[] = {{0.0f, 2.0f}, {0.5f, std::sqrt(2.0f)}, {1.0f, 1.0f}};
    Canvas& canvas = Get<Canvas>("Canvas");
    for (auto b : blends) {
        canvas.SetMatchWidthOrHeight(b.match);
        EXPECT_NEAR(canvas.ScaleFactorFor(3840, 1080), b.scale, 1e-5f) << "match " << b.match;
    }
    // In this mode the fixed factor of 2 sets the scale, whatever the screen size: the box is 600
    // by 300 pixels, centred on x = 1920, so it starts at 1620.
    canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    canvas.SetConstantScaleFactor(2.0f);
    engine.SetScreenSize(3840, 1080);
    ExpectRect(Get<RectTransform>("Box").ScreenRect(), {1620, 150, 600, 300}, "constant pixel size");
}
