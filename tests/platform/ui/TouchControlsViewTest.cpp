/*
 * Checks how on-screen touch controls are turned into quads: a stick made of three circles, then
 * one shape and a label for each visible button. The tests change a TouchControls object, let the
 * view fill a draw list and inspect the result, so state flows one way from controls to view to
 * quads. Shapes come out in a fixed order, stick first and buttons in the order they were added,
 * and the tests index them on that basis. One case goes through UiSystem to check that the
 * engine's own frame includes the controls.
 */
#include "EngineFixture.h"

#include "platform/input/TouchControls.h"
#include "platform/ui/TouchControlsView.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace {

// The sides are unequal on purpose of the checks: a conversion that mixed up width and height
// would give different pixels.
constexpr int kW = 1000;
constexpr int kH = 500;

// Allows half a pixel on each side, so rounding of positions does not count as spilling out.
bool Inside(const Rect& outer, const Rect& inner) {
    return inner.XMin() >= outer.XMin() - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
           inner.YMin() >= outer.YMin() - 0.5f && inner.YMax() <= outer.YMax() + 0.5f;
}

Vector2 Centre(const Rect& r) {
    return Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

} // namespace

class TouchControlsViewTest : public EngineFixture {
protected:
    // Button areas are fractions of the screen, so the controls need its size as well as the
    // engine. Jump, for example, starts at 0.85 * 1000 = 850 and 0.7 * 500 = 350.
    TouchControlsViewTest() : view(engine, controls) {
        engine.SetScreenSize(kW, kH);
        controls.SetScreenSize(kW, kH);
        controls.AddButton("Jump", Rect(0.85f, 0.7f, 0.1f, 0.2f)); // 100 x 100 px
        controls.AddButton("Reload", Rect(0.6f, 0.8f, 0.2f, 0.1f));    // 200 x 50 px
        controls.AddButton("Torch", Rect(0.85f, 0.1f, 0.1f, 0.2f));
        controls.SetButtonVisible("Torch", false);
    }

    // Fills a list of its own from the fixture's view, without going through UiSystem or needing a
    // step.
    UiDrawList Draw() {
        UiDrawList list;
        view.Populate(list, kW, kH);
        return list;
    }
    /// Shapes are the untextured quads; labels the glyph quads.
    static std::vector<UiQuad> Shapes(const UiDrawList& list) {
        std::vector<UiQuad> out;
        for (const UiQuad& q : list.Quads())
            if (q.textureId == 0) out.push_back(q);
        return out;
    }
    // A glyph counts only if it lies wholly within the area, so a label that spills out shows up
    // as too low a number.
    static int GlyphsIn(const UiDrawList& list, const Rect& area) {
        int n = 0;
        for (const UiQuad& q : list.Quads())
            if (q.textureId != 0 && Inside(area, q.rect)) ++n;
        return n;
    }

    // Declared before the view so that it is constructed first and destroyed last, as the view is
    // built from it.
    TouchControls controls;
    TouchControlsView view;
};

TEST_F(TouchControlsViewTest, DrawsStickAndVisibleButtonsWithLabelsAndNothingElse) {
    const UiDrawList list = Draw();
    const std::vector<UiQuad> shapes = Shapes(list);
    // Stick rim, well and knob, then the two visible buttons.
    ASSERT_EQ(shapes.size(), 5u);
    // The stick's area is the left 35 percent and the lower 55 percent of the screen, here 0, 225,
    // 350, 275. At rest all three circles are centred in it, at 175, 362.5.
    const Rect stick(0.0f, 0.45f * kH, 0.35f * kW, 0.55f * kH);
    // The stick radius is a fraction of the screen height, so it is scaled by kH and not by the
    // width.
    const float travel = TouchControls::kStickRadius * kH;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Inside(stick, shapes[i].rect)) << i;
        EXPECT_FLOAT_EQ(shapes[i].cornerRadius, shapes[i].rect.width * 0.5f) << "a circle";
        EXPECT_LT((Centre(shapes[i].rect) - Centre(stick)).Magnitude(), 0.5f);
        EXPECT_LT(shapes[i].color.a, 0.6f) << "translucent";
    }
    EXPECT_FLOAT_EQ(shapes[0].rect.width, travel * 2.0f);
    EXPECT_LT(shapes[2].rect.width, shapes[1].rect.width);

    const Rect jump(850.0f, 350.0f, 100.0f, 100.0f), reload(600.0f, 400.0f, 200.0f, 50.0f);
    EXPECT_EQ(shapes[3].rect, jump);
    EXPECT_FLOAT_EQ(shapes[3].cornerRadius, 50.0f) << "a square area gets a circle";
    EXPECT_EQ(shapes[4].rect, reload);
    EXPECT_GT(shapes[4].cornerRadius, 0.0f);
    // Half the short side of Reload is 25 px, and a radius that large would round its ends off
    // completely.
    EXPECT_LT(shapes[4].cornerRadius, 25.0f) << "a long area gets a rounded rectangle";
    EXPECT_EQ(GlyphsIn(list, jump), 4);
    EXPECT_EQ(GlyphsIn(list, reload), 6);
    // The hidden button and the look pad draw nothing.
    const Rect torch(850.0f, 50.0f, 100.0f, 100.0f);
    for (const UiQuad& q : list.Quads())
        EXPECT_FALSE(q.rect.Overlaps(torch));
}

TEST_F(TouchControlsViewTest, KnobFollowsTheStickAndHeldButtonsBrighten) {
    const float travel = TouchControls::kStickRadius * kH;
    const Vector2 down(100.0f, 400.0f);
    // The point lies in the stick's area, and 900, 400 further down is the middle of Jump. Two
    // pointer ids let both be held at once.
    ASSERT_TRUE(controls.PointerDown(1, down, true));
    // This drag is about 1.12 times the travel in length. The test therefore reads the stick value
    // back instead of predicting it, and checks only that the knob is drawn to match.
    controls.PointerMove(1, down + Vector2(travel * 0.5f, -travel));
    ASSERT_TRUE(controls.PointerDown(2, Vector2(900.0f, 400.0f), true));
    const Vector2 value = controls.StickValue();
    std::vector<UiQuad> shapes = Shapes(Draw());
    ASSERT_EQ(shapes.size(), 5u);
    // The base sits where the finger came down; the knob at the value (y up on the stick).
    EXPECT_LT((Centre(shapes[0].rect) - down).Magnitude(), 0.5f);
    // Screen y grows downwards while the stick's y grows upwards, hence the minus sign.
    const Vector2 knob = down + Vector2(value.x * travel, -value.y * travel);
    EXPECT_LT((Centre(shapes[2].rect) - knob).Magnitude(), 0.5f);
    EXPECT_GT(shapes[3].color.a, shapes[4].color.a) << "held Jump over idle Reload";

    controls.PointerUp(1, down);
    shapes = Shapes(Draw());
    // The knob is compared with the rim and not with a fixed point, so the check holds wherever
    // the base rests after release.
    EXPECT_LT((Centre(shapes[2].rect) - Centre(shapes[0].rect)).Magnitude(), 0.5f)
        << "released knob recentres";
}

TEST_F(TouchControlsViewTest, DisabledOrHiddenControlsDrawNothing) {
    controls.SetStickVisible(false);
    // Without the stick, only the shapes of Jump and Reload are left.
    EXPECT_EQ(Shapes(Draw()).size(), 2u);
    controls.SetEnabled(false);
    EXPECT_TRUE(Draw().Empty());
}

TEST_F(TouchControlsViewTest, UiSystemAddsTheControlsOverTheCanvasesEachFrame) {
    // Puts a view on the same controls into the engine's subsystems, where UiSystem can find it.
    // No canvas is created here, so the whole frame must be as large as what the fixture's own
    // view draws.
    engine.Subsystems().Get<TouchControlsView>(engine, controls);
    UiSystem& ui = engine.Subsystems().Get<UiSystem>();
    Step();
    EXPECT_EQ(ui.DrawList().Size(), Draw().Size());
    controls.SetEnabled(false);
    Step();
    EXPECT_TRUE(ui.DrawList().Empty());
}

TEST_F(TouchControlsViewTest, ControlsOutOfUseDrawNothing) {
    controls.SetInUse(false);
    EXPECT_TRUE(Draw().Empty());
    // Being out of use must be reversible without adding the buttons again.
    controls.SetInUse(true);
    EXPECT_FALSE(Draw().Empty());
}

TEST_F(TouchControlsViewTest, LongNamesShrinkToStayInsideTheirCircle) {
    for (const char* name : {"Interact", "Whistle", "Zoom"}) {
        TouchControls one;
        one.SetScreenSize(kW, kH);
        one.SetStickVisible(false);
        one.AddButton(name, Rect(0.4f, 0.4f, 0.09f, 0.16f));
        TouchControlsView oneView(engine, one);
        UiDrawList list;
        oneView.Populate(list, kW, kH);
        // With the stick hidden, the button's shape is the only untextured quad, so the first
        // entry is the one to measure against.
        const UiQuad circle = Shapes(list).at(0);
        float left = 1e9f, right = -1e9f;
        int glyphs = 0;
        for (const UiQuad& q : list.Quads()) {
            if (q.textureId == 0) continue;
            left = std::min(left, q.rect.XMin());
            right = std::max(right, q.rect.XMax());
            ++glyphs;
        }
        // This must stop the test when there is no label, because the untouched starting extremes
        // would satisfy all three checks below.
        ASSERT_GT(glyphs, 0) << name << " has a label";
        // The label may take up four fifths of the shape's width plus a pixel for rounding: 65 px
        // in a shape 80 px wide.
        EXPECT_LE(right - left, circle.rect.width * 0.8f + 1.0f) << name;
        EXPECT_GE(left, circle.rect.XMin()) << name;
        EXPECT_LE(right, circle.rect.XMax()) << name;
    }
}
