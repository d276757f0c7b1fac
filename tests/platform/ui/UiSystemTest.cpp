/*
 * Tests the draw list that UiSystem builds each step, from canvases through the immediate-mode GUI
 * to toasts. Each test builds a small scene, steps the engine and compares the quads in order,
 * since later quads are drawn over earlier ones. Changes made after loading show up only after
 * another step. The cases cover sorting and group opacity, partly filled images, and the order of
 * the three sources.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GuiPass.h"
#include "platform/ui/RecordingGui.h"
#include "platform/ui/ToastOverlay.h"

namespace {

// Looks in the scene itself, so it can be used while the scene is still being built.
SceneObject& Named(Scene& s, const std::string& name) {
    for (auto& o : s.Objects())
        if (o->Name() == name) return *o;
    ADD_FAILURE() << "no object " << name;
    return *s.Objects().front();
}

/// Draws a label and a texture in the immediate-mode GUI pass.
class GuiDrawer final : public Behaviour {
public:
    void OnGui(ImmediateGui& gui) override {
        // One quad for the texture, then six for the label, whose two spaces draw nothing. The
        // last test counts on these numbers and this order.
        gui.DrawTexture(Rect(0, 0, 64, 64), "crosshair", Color::Red);
        GuiStyle style;
        style.fontSize = 20;
        style.textColor = Color::Yellow;
        gui.Label(Rect(10, 10, 300, 40), "FPS : 60", style);
    }
};

} // namespace

using UiDrawing = UiFixture;

TEST_F(UiDrawing, CanvasesDrawBySortingOrderWithGroupOpacityMultiplied) {
    LoadAndStep("S", [](Scene& s) {
        // The canvas with the higher order is created first, so the expected result cannot come
        // from creation order.
        Canvas& top = AddCanvas(s, "Top", 2);
        AddImage(s, "TopImage", top.GetObject(), {0, 0}, {10, 10}).SetColor(Color::Red);
        Canvas& bottom = AddCanvas(s, "Bottom", 1);
        Image& panel = AddImage(s, "Panel", bottom.GetObject(), {0, 0}, {100, 100});
        panel.GetObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
        Image& child = AddImage(s, "Child", panel.GetObject(), {0, 0}, {50, 50});
        child.SetColor(Color(0, 1, 0, 0.8f));
        child.GetObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
        Image& free = AddImage(s, "Free", child.GetObject(), {0, 0}, {20, 20});
        // Sits two groups deep, yet its own group cuts it off from the opacity of both.
        free.GetObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
        Image& hidden = AddImage(s, "Hidden", bottom.GetObject(), {0, 0}, {20, 20});
        hidden.GetObject().SetActive(false);
    });
    const auto& quads = Ui().DrawList().Quads();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].rect.width, 100.0f);
    EXPECT_NEAR(quads[0].color.a, 0.5f, 1e-5f);
    // The colour's 0.8 times 0.5 from Child's own group and 0.5 from Panel's gives 0.2.
    EXPECT_NEAR(quads[1].color.a, 0.8f * 0.25f, 1e-5f) << "groups multiply down, with the graphic's alpha";
    EXPECT_NEAR(quads[2].color.a, 1.0f, 1e-5f) << "a group that ignores its parents";
    EXPECT_EQ(quads[3].color, Color::Red) << "the higher sorting order comes last";

    Get<Canvas>("Top").SetEnabled(false);
    // Zero opacity on Panel also removes Child below it. Free ignores its parent groups, so it is
    // the one quad left, recognised by its width of 20.
    Get<CanvasGroup>("Panel").SetAlpha(0.0f);
    Step();
    ASSERT_EQ(Ui().DrawList().Size(), 1u) << "disabled canvas and transparent subtree draw nothing";
    EXPECT_EQ(Ui().DrawList().Quads()[0].rect.width, 20.0f);
}

TEST_F(UiDrawing, ImageFillCutsTheQuadOrAsksForARadialSweep) {
    LoadAndStep("S", [](Scene& s) {
        Canvas& canvas = AddCanvas(s, "Canvas");
        Image& bar = AddImage(s, "Bar", canvas.GetObject(), {0, 0}, {200, 100});
        bar.SetTexture("health");
    });
    Image& bar = Get<Image>("Bar");
    // 200 x 100 centred on the screen centre at 960, 540.
    const Rect full(860, 490, 200, 100);
    // At a quarter full, the horizontal cases keep 50 of 200 px, from the left edge or ending at
    // the right one (1060 - 50 = 1010). For the vertical ones Start is the bottom, so 25 px begin
    // at 490 + 75 = 565. The uv is cut by the same share, which keeps the texture from being
    // squeezed. The radial case leaves both whole.
    const struct {
        FillMethod method;
        FillOrigin origin;
        Rect rect, uv;
    } cases[] = {
        {FillMethod::Horizontal, FillOrigin::Start, {860, 490, 50, 100}, {0.0f, 0.0f, 0.25f, 1.0f}},
        {FillMethod::Horizontal, FillOrigin::End, {1010, 490, 50, 100}, {0.75f, 0.0f, 0.25f, 1.0f}},
        {FillMethod::Vertical, FillOrigin::Start, {860, 565, 200, 25}, {0.0f, 0.75f, 1.0f, 0.25f}},
        {FillMethod::Vertical, FillOrigin::End, {860, 490, 200, 25}, {0.0f, 0.0f, 1.0f, 0.25f}},
        {FillMethod::Radial360, FillOrigin::Start, full, {0, 0, 1, 1}},
    };
    bar.SetFillAmount(0.25f);
    for (const auto& c : cases) {
        bar.SetFillMethod(c.method);
        bar.SetFillOrigin(c.origin);
        Step();
        ASSERT_EQ(Ui().DrawList().Size(), 1u);
        const UiQuad& q = Ui().DrawList().Quads()[0];
        EXPECT_EQ(q.rect, c.rect) << static_cast<int>(c.method) << static_cast<int>(c.origin);
        EXPECT_EQ(q.uv, c.uv) << static_cast<int>(c.method) << static_cast<int>(c.origin);
        EXPECT_EQ(q.textureName, "health");
    }
    // The radial case ran last, so its quad is still in the list. It passes the fraction on with
    // the quad instead of cutting the rect.
    const UiQuad& radial = Ui().DrawList().Quads()[0];
    EXPECT_EQ(radial.fill, UiQuadFill::Radial360);
    EXPECT_EQ(radial.fillAmount, 0.25f);
    // An amount below zero counts as empty and must give no quad at all, not one of negative size.
    bar.SetFillAmount(-1.0f);
    Step();
    EXPECT_TRUE(Ui().DrawList().Empty()) << "nothing left to show";
}

TEST_F(UiDrawing, GuiPassAndToastsFollowTheCanvasesAndTheRecorderStillHearsTheGui) {
    LoadAndStep("S", [](Scene& s) {
        Canvas& canvas = AddCanvas(s, "Canvas");
        AddImage(s, "Panel", canvas.GetObject(), {0, 0}, {100, 100});
        Named(s, "Panel").AddComponent<GuiDrawer>();
    });
    engine.Subsystems().Get<ToastOverlay>().Show("Saved");
    Step();
    const auto& quads = Ui().DrawList().Quads();
    // Guards the fixed indices up to 8 that follow.
    ASSERT_GT(quads.size(), 8u);
    EXPECT_EQ(quads[0].rect, Rect(910, 490, 100, 100));
    EXPECT_EQ(quads[1].textureName, "crosshair");
    EXPECT_EQ(quads[1].color, Color::Red);
    // Quads 2 to 7 are the six visible characters of "FPS : 60".
    for (size_t i = 2; i < 8; ++i) {
        EXPECT_NE(quads[i].textureId, 0u) << "label glyphs";
        EXPECT_EQ(quads[i].color, Color::Yellow);
    }
    // The toast comes last: its backing box, then its glyphs, low on the screen.
    EXPECT_EQ(quads[8].textureId, 0u);
    EXPECT_GT(quads[8].rect.y, 540.0f);
    // One panel, one texture, six label glyphs and the toast's box make nine, and "Saved" adds
    // five glyphs.
    EXPECT_EQ(quads.size(), 9u + 5u);

    // The recorder holds calls and not quads, so the whole label is a single entry, after the
    // texture.
    ASSERT_EQ(GuiPass::Of(engine).Recorder().Calls().size(), 2u);
    EXPECT_EQ(GuiPass::Of(engine).Recorder().Calls()[1].text, "FPS : 60");
}
