/*
 * Drives the indicator layer through engine steps: enabled targets become markers, a box when in
 * view or an arrow at the screen's edge, and AppendQuads turns the markers into quads. The
 * keep-out tests read the arrow's x with an obstacle in force and again with it hidden or unused.
 * Each reading follows a fresh step, because the marker list reflects the state at the last one.
 * The final test needs no engine and samples the generated arrow texture directly.
 */
#include "EngineFixture.h"

#include "platform/input/TouchControls.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/EdgeArrowTexture.h"
#include "platform/render/IndicatorKeepOut.h"
#include "platform/render/OffscreenIndicatorLayer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

#include <cmath>
#include <functional>

using IndicatorLayer = EngineFixture;

TEST_F(IndicatorLayer, EnabledTargetsGetABoxInViewAndAnEdgeArrowOtherwise) {
    OffscreenIndicatorTarget* ahead = nullptr;
    OffscreenIndicatorTarget* behind = nullptr;
    LoadAndStep("S", [&](Scene& s) {
        s.CreateObject("Camera").AddComponent<Camera>();
        auto& a = s.CreateObject("Water");
        // Straight ahead on the camera's axis, so the box is expected at the screen's centre with
        // a distance of 10.
        a.GetTransform().SetPosition(Vector3(0, 0, 10));
        ahead = &a.AddComponent<OffscreenIndicatorTarget>();
        auto& b = s.CreateObject("Radio");
        // Behind the camera and to its right. The target starts disabled, so the first step must
        // yield one marker only.
        b.GetTransform().SetPosition(Vector3(5, 0, -20));
        behind = &b.AddComponent<OffscreenIndicatorTarget>();
        behind->SetEnabled(false);
    });
    auto& layer = engine.Subsystems().Get<OffscreenIndicatorLayer>(engine);
    Step();
    ASSERT_EQ(layer.Markers().size(), 1u) << "disabled targets show nothing";
    const IndicatorMarker& box = layer.Markers()[0];
    EXPECT_EQ(box.kind, IndicatorMarker::Kind::Box);
    EXPECT_NEAR(box.position.x, engine.ScreenWidth() / 2.0f, 1.0f);
    EXPECT_NEAR(box.position.y, engine.ScreenHeight() / 2.0f, 1.0f);
    EXPECT_NEAR(box.distance, 10.0f, 1e-3f);

    behind->SetEnabled(true);
    // Turning the text off gives the marker a negative distance, checked below, and keeps the box
    // down to its four bars in the quad count.
    ahead->needDistanceText = false;
    Step();
    ASSERT_EQ(layer.Markers().size(), 2u);
    const IndicatorMarker& arrow = layer.Markers()[1];
    EXPECT_EQ(arrow.kind, IndicatorMarker::Kind::Arrow);
    EXPECT_GT(arrow.position.x, engine.ScreenWidth() / 2.0f) << "behind and to the right: the arrow points right";
    EXPECT_LT(layer.Markers()[0].distance, 0.0f);
    UiDrawList list;
    layer.AppendQuads(list);
    // The count is 4 bars + 1 arrow + 1 pill + 3 characters. The target is sqrt(5 * 5 + 20 * 20) =
    // 20.6 away, so the label shows whole metres without rounding up.
    EXPECT_EQ(list.Size(), 9u) << "four bars for the box; the arrow, the pill behind its distance and \"20m\"";
    // Quads follow marker order, so the box's bars take indices 0 to 3. The arrow comes next and
    // its pill after it, with the text last so that it is drawn over the pill.
    const UiQuad& arrowQuad = list.Quads()[4];
    EXPECT_EQ(arrowQuad.textureName, "OffscreenArrow");
    // Layer sizes are given for a screen 1080 high and scale with the actual height.
    const float unit = engine.ScreenHeight() / 1080.0f;
    EXPECT_NEAR(arrowQuad.rect.width, OffscreenIndicatorLayer::kArrowSize * unit, 1e-3f);
    // The cosine is positive for any angle within 90 degrees of pointing right, so the check holds
    // whichever multiple of 360 the rotation is given in.
    EXPECT_GT(std::cos(arrowQuad.rotation * 3.14159265f / 180.0f), 0.0f) << "the arrow is turned to point right";
    const UiQuad& pill = list.Quads()[5];
    EXPECT_LT(pill.rect.Center().x, arrow.position.x) << "the distance sits on the screen side of the arrow";
    EXPECT_LT(pill.color.r + pill.color.g + pill.color.b, 0.1f) << "on a dark pill";
}

// A HUD control on the arrow's spot at the right edge pushes the arrow in while it shows; hidden, faded
// out or on a disabled canvas it does not.
TEST_F(IndicatorLayer, ArrowsKeepClearOfTheHudControlsThatShow) {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    IndicatorKeepOut* keepOut = nullptr;
    LoadAndStep("S", [&](Scene& s) {
        s.CreateObject("Camera").AddComponent<Camera>();
        SceneObject& radio = s.CreateObject("Radio");
        radio.GetTransform().SetPosition(Vector3(5, 0, -20));
        radio.AddComponent<OffscreenIndicatorTarget>().needDistanceText = false;
        SceneObject& hud = s.CreateObject("HUD");
        canvas = &hud.AddComponent<Canvas>();
        SceneObject& button = s.CreateObject("Button");
        button.GetTransform().SetParent(&hud.GetTransform(), false);
        RectTransform& rect = button.AddComponent<RectTransform>();
        // Anchors and pivot on the middle of the right edge put the 300 x 300 control flush with
        // that edge, at the height where this target's arrow would sit.
        rect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
        rect.SetPivot({1.0f, 0.5f});
        rect.SetSizeDelta({300.0f, 300.0f});
        group = &button.AddComponent<CanvasGroup>();
        keepOut = &button.AddComponent<IndicatorKeepOut>();
    });
    auto& layer = engine.Subsystems().Get<OffscreenIndicatorLayer>(engine);
    const float unit = engine.ScreenHeight() / 1080.0f;
    // Where the arrow's centre rests when nothing pushes it in: the margin, scaled to the screen,
    // back from the right edge.
    const float edge = engine.ScreenWidth() - OffscreenIndicatorLayer::kEdgeMargin * unit;
    // Dereferenced without a check, so the control must be showing at this point. The cases below
    // only toggle visibility, which keeps this one copy of the rectangle valid throughout.
    const Rect control = *keepOut->ShownRect();
    // Steps first so that the reading reflects the latest toggle. With no marker it returns -1,
    // which would pass the first check below but fails the one against the screen's centre.
    auto arrowX = [&] {
        engine.Step();
        return layer.Markers().empty() ? -1.0f : layer.Markers()[0].position.x;
    };
    const float pushed = arrowX();
    EXPECT_LE(pushed + OffscreenIndicatorLayer::kArrowSize * unit / 2, control.XMin())
        << "clear of the control";
    EXPECT_GT(pushed, engine.ScreenWidth() / 2.0f) << "still on the right";

    struct Case {
        const char* what;
        std::function<void()> hide, show;
    };
    // Each case pairs a way of hiding the control with its undo, so every case starts from the
    // pushed-in state and also proves that showing the control again takes effect.
    const Case cases[] = {
        {"faded out", [&] { group->SetAlpha(0.0f); }, [&] { group->SetAlpha(1.0f); }},
        {"its canvas off", [&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); }},
        {"inactive", [&] { keepOut->GetObject().SetActive(false); },
         [&] { keepOut->GetObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hide();
        EXPECT_NEAR(arrowX(), edge, 1.0f);
        c.show();
        EXPECT_NEAR(arrowX(), pushed, 1.0f);
    }
}

// The touch controls' circles count while a touch player uses them.
TEST_F(IndicatorLayer, ArrowsKeepClearOfTheTouchButtonsInUse) {
    LoadAndStep("S", [&](Scene& s) {
        s.CreateObject("Camera").AddComponent<Camera>();
        SceneObject& radio = s.CreateObject("Radio");
        radio.GetTransform().SetPosition(Vector3(5, 0, -20));
        radio.AddComponent<OffscreenIndicatorTarget>().needDistanceText = false;
    });
    auto& layer = engine.Subsystems().Get<OffscreenIndicatorLayer>(engine);
    TouchControls& touch = engine.Assets().Get<TouchControls>();
    touch.SetScreenSize(engine.ScreenWidth(), engine.ScreenHeight());
    // The rectangle is in fractions of the screen: the left edge is at 0.875 of the width, and y
    // runs from 0.42 to 0.58, around the arrow's height.
    touch.AddButton("Fire", Rect(0.875f, 0.42f, 0.09f, 0.16f));
    touch.SetEnabled(true);
    // The controls are enabled but not in use, so the first reading gives the unobstructed
    // position that the later ones are compared with.
    touch.SetInUse(false);
    auto arrowX = [&] {
        engine.Step();
        return layer.Markers().at(0).position.x;
    };
    const float edge = arrowX();
    touch.SetInUse(true);
    const float button = 0.875f * engine.ScreenWidth();
    // Half the arrow's scaled size is added because the marker's position is its centre; it is the
    // right side that must stay left of the button.
    EXPECT_LE(arrowX() + OffscreenIndicatorLayer::kArrowSize * engine.ScreenHeight() / 1080.0f / 2, button);
    touch.SetButtonVisible("Fire", false);
    EXPECT_NEAR(arrowX(), edge, 1.0f) << "a hidden button";
    touch.SetButtonVisible("Fire", true);
    touch.SetInUse(false);
    EXPECT_NEAR(arrowX(), edge, 1.0f) << "keys and mouse in use";
}

// The arrow's texture: a light fill inside a dark outline, soft at the edge, clear around it.
TEST(EdgeArrow, TheTextureIsAnOutlinedSmoothArrow) {
    constexpr int kSize = 128;
    auto texture = EdgeArrowTexture::Make("Arrow", kSize);
    ASSERT_EQ(texture->Width(), kSize);
    const std::vector<uint8_t>& px = texture->Pixels();
    // Maps u and v from -1..1 to a pixel of four bytes: u = 0 gives x = 64 and u = 0.94 gives x =
    // 124. A value of 1 would give 128, one past the last column, so probes must stay below it.
    auto at = [&](float u, float v) {
        const int x = static_cast<int>((u + 1.0f) * 0.5f * kSize), y = static_cast<int>((v + 1.0f) * 0.5f * kSize);
        return &px[(static_cast<size_t>(y) * kSize + x) * 4];
    };
    struct Probe {
        const char* where;
        float u, v;
        int minAlpha, maxAlpha, minShade, maxShade;
    };
    // Each probe bounds alpha and then shade. Where alpha must be 0 the shade range is the full 0
    // to 255, since the colour of a clear pixel does not matter.
    const Probe probes[] = {{"the shaft", -0.4f, 0.0f, 250, 255, 240, 255},
                            {"the head", 0.4f, 0.0f, 250, 255, 240, 255},
                            {"the outline over the shaft", -0.4f, 0.37f, 250, 255, 0, 40},
                            {"the outline past the tip", 0.94f, 0.0f, 200, 255, 0, 60},
                            {"a corner", -0.97f, -0.97f, 0, 0, 0, 255},
                            {"beside the shaft", -0.4f, 0.6f, 0, 0, 0, 255}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.where);
        const uint8_t* c = at(p.u, p.v);
        EXPECT_GE(c[3], p.minAlpha);
        EXPECT_LE(c[3], p.maxAlpha);
        EXPECT_GE(c[0], p.minShade);
        EXPECT_LE(c[0], p.maxShade);
    }
    // Counts pixels whose alpha is neither nearly clear nor nearly solid; the loop starts at byte
    // 3 and skips by 4 to visit alpha alone. A hard-edged shape would leave the count near zero.
    int soft = 0;
    for (size_t i = 3; i < px.size(); i += 4)
        if (px[i] > 20 && px[i] < 235) ++soft;
    EXPECT_GT(soft, kSize) << "the edge is anti-aliased all round";
}
