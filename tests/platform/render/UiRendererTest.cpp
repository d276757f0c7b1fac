/*
 * Draws user interface quads over a plain blue scene and checks the pixels they land on. The first
 * group of tests builds a UiDrawList by hand and passes it to the renderer after the scene's
 * frame, so the quad geometry in the code predicts each probe. The second group lets the engine's
 * own step lay out canvases and GUI callbacks and looks for them in that same frame or in a
 * screenshot. Rects and probes share pixel coordinates with y counting down from the top.
 */
#include "RenderFixture.h"

#include "content/MeshFactory.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"
#include "platform/render/UiRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TouchControlsView.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

const Color kBackground = Color::Blue;

/// Bounding box of the glyph quads of `list` (quads drawn from a font atlas).
Rect GlyphBounds(const UiDrawList& list) {
    // Starts inside out, so the first glyph quad sets all four edges.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UiQuad& q : list.Quads()) {
        // Quads with no atlas behind them, such as plain rects, must not widen the bounds.
        if (q.textureId == 0) continue;
        x0 = std::min(x0, q.rect.XMin());
        y0 = std::min(y0, q.rect.YMin());
        x1 = std::max(x1, q.rect.XMax());
        y1 = std::max(y1, q.rect.YMax());
    }
    // Still inside out when no glyph was found; an empty rect is returned, which callers can
    // detect by its width.
    return x1 > x0 ? Rect::MinMax(x0, y0, x1, y1) : Rect();
}

/// Draws a text label from the immediate-mode GUI pass.
class GuiLabel final : public Behaviour {
public:
    // The frame tests probe this same rect for the label, so moving it here means moving it there
    // as well.
    void OnGui(ImmediateGui& gui) override {
        GuiStyle style;
        style.fontSize = 18;
        style.textColor = Color::White;
        gui.Label(Rect(84.0f, 80.0f, 70.0f, 30.0f), "GUI 42", style);
    }
};

} // namespace

class UiRendererTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // scene would be loaded with no GL context.
        if (IsSkipped()) return;
        LoadAndStep("backdrop", [&](Scene& s) { AddCamera(s, {0, 0, -5}, Vector3::Zero, kBackground); });
    }

    // Can be null when the font is not available, so tests assert on it before laying out text.
    Font* UiFont(int size) { return engine.Subsystems().Get<FontLibrary>().Get(FontStyle::Regular, size); }

    /// Renders the scene, draws `list` over it and reads the frame back.
    void Draw(const UiDrawList& list) {
        // The scene must come first, since its camera clears the frame and would wipe out the
        // quads.
        renderer().RenderFrame();
        renderer().DrawUi(list);
        pixels = context->ReadPixels();
    }
    /// Pixels of `rect` that are not the background.
    int Differing(const Rect& rect) const {
        // Right and bottom edges are excluded: a rect at 60, 40 of size 95 by 15 covers columns 60
        // to 154 and rows 40 to 54.
        int count = 0;
        for (int y = int(rect.YMin()); y < int(rect.YMax()); ++y)
            for (int x = int(rect.XMin()); x < int(rect.XMax()); ++x)
                if (At(x, y).DistanceTo(kBackground) > 0.2f) ++count;
        return count;
    }
    // The amount is the share of a full turn, swept from the top centre: 0.25 clockwise fills the
    // top right quarter.
    static UiQuad Radial(const Rect& rect, float amount, bool clockwise) {
        UiQuad quad;
        quad.rect = rect;
        quad.color = Color::Green;
        quad.fill = UiQuadFill::Radial360;
        quad.fillAmount = amount;
        quad.fillClockwise = clockwise;
        return quad;
    }
};

TEST_F(UiRendererTest, RectTextAndHalfRadialFillLandOnTheirPixels) {
    Font* font = UiFont(16);
    ASSERT_NE(font, nullptr) << "DejaVu Sans is missing";
    UiDrawList list;
    list.AddRect(Rect(10.0f, 10.0f, 40.0f, 30.0f), Color::Red);
    const Rect label(60.0f, 10.0f, 95.0f, 24.0f);
    TextLayout::Emit(font, "FPS : 60", label, TextAnchor::UpperLeft, false, Color::White, list);
    list.Add(Radial(Rect(10.0f, 60.0f, 50.0f, 50.0f), 0.5f, true));
    Draw(list);

    // The rect covers x 10 to 50 and y 10 to 40, so the next two probes lie just outside its left
    // and right edges.
    EXPECT_LT(At(30, 25).DistanceTo(Color::Red), 0.05f);
    EXPECT_LT(At(5, 25).DistanceTo(kBackground), 0.05f);
    EXPECT_LT(At(52, 25).DistanceTo(kBackground), 0.05f);
    // Text: white glyph pixels inside the label, background around and between them.
    const int inked = Differing(label);
    EXPECT_GT(inked, 40);
    // At most half of the label's 95 * 24 pixels, which catches glyphs drawn as solid boxes.
    EXPECT_LT(inked, int(label.width * label.height) / 2);
    // A strip just below the label, where nothing may spill over.
    EXPECT_EQ(Differing(Rect(60.0f, 40.0f, 95.0f, 15.0f)), 0);
    // Half a clockwise sweep from the top centre is the right half.
    EXPECT_LT(At(50, 85).DistanceTo(Color::Green), 0.05f);
    EXPECT_LT(At(20, 85).DistanceTo(kBackground), 0.05f);
    // The quad's centre is at 35, 85. These two probes lie just right of the centre line near the
    // top and the bottom, so they pin down where the sweep begins and ends.
    EXPECT_LT(At(37, 63).DistanceTo(Color::Green), 0.05f);
    EXPECT_LT(At(37, 107).DistanceTo(Color::Green), 0.05f);
}

TEST_F(UiRendererTest, RadialFillSweepsFromTheTopInItsDirection) {
    // Probes around a 60 x 60 quad at (50, 30): top-right, bottom-right, bottom-left, top-left quarters.
    const Rect rect(50.0f, 30.0f, 60.0f, 60.0f);
    // Listed clockwise from the top, so the index is the quarter's number: 0.75 clockwise lights
    // 0, 1 and 2, while 0.5 the other way lights 3 and then 2.
    const int probes[4][2] = {{95, 40}, {95, 80}, {65, 80}, {65, 40}};
    struct Case {
        float amount;
        bool clockwise;
        bool lit[4];
    } cases[] = {
        {0.25f, true, {true, false, false, false}},  {0.75f, true, {true, true, true, false}},
        {0.25f, false, {false, false, false, true}}, {0.5f, false, {false, false, true, true}},
        {1.0f, true, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        UiDrawList list;
        list.Add(Radial(rect, c.amount, c.clockwise));
        Draw(list);
        for (int i = 0; i < 4; ++i) {
            const Pixel p = At(probes[i][0], probes[i][1]);
            // Compares two truth values, so a quarter that is wrongly filled fails just like one
            // wrongly left empty.
            EXPECT_EQ(p.DistanceTo(Color::Green) < 0.05f, c.lit[i])
                << "amount " << c.amount << (c.clockwise ? " clockwise" : " counter-clockwise")
                << ", quarter " << i;
        }
    }
}

TEST_F(UiRendererTest, BlendsStraightAlphaClipsAndRoundsCorners) {
    UiDrawList list;
    // Half-transparent white over blue gives red 0.5 * 1 + 0.5 * 0 = 0.5 and leaves blue at 1.
    // Treating the colour as already multiplied by its alpha would give a red of 1.
    list.AddRect(Rect(0.0f, 0.0f, 40.0f, 40.0f), Color(1, 1, 1, 0.5f));
    UiQuad clipped;
    clipped.rect = Rect(50.0f, 0.0f, 60.0f, 40.0f);
    clipped.color = Color::Yellow;
    clipped.clipped = true;
    // Leaves x 50 to 80 and y 10 to 30 of the quad. The probes take one point inside, one above
    // the clip and one to its right, the last two still within the quad itself.
    clipped.clipRect = Rect(50.0f, 10.0f, 30.0f, 20.0f);
    list.Add(clipped);
    UiQuad disc;
    disc.rect = Rect(110.0f, 60.0f, 40.0f, 40.0f);
    disc.color = Color::Red;
    // Half the side of 40, which turns the square into a disc around 130, 80. The corner probes
    // are 18 off in both directions, about 25 from the centre and so outside the radius of 20.
    disc.cornerRadius = 20.0f;
    list.Add(disc);
    Draw(list);

    const Pixel half = At(20, 20);
    EXPECT_NEAR(half.r, 0.5f, 0.03f);
    EXPECT_NEAR(half.b, 1.0f, 0.03f);
    EXPECT_LT(At(60, 20).DistanceTo(Color::Yellow), 0.05f);
    EXPECT_LT(At(60, 5).DistanceTo(kBackground), 0.05f);
    EXPECT_LT(At(90, 20).DistanceTo(kBackground), 0.05f);
    EXPECT_LT(At(130, 80).DistanceTo(Color::Red), 0.05f);
    EXPECT_LT(At(112, 62).DistanceTo(kBackground), 0.05f);
    EXPECT_LT(At(148, 98).DistanceTo(kBackground), 0.05f);
}

TEST_F(UiRendererTest, NamedTexturesComeFromTheRegistryTopRowFirst) {
    // Top half red, bottom half green.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            rgba.insert(rgba.end(), {uint8_t(y < 4 ? 255 : 0), uint8_t(y < 4 ? 0 : 255), 0, 255});
    renderer().RegisterTexture(std::make_shared<Texture>("ui/two-rows", 8, 8, std::move(rgba)));
    UiQuad quad;
    quad.rect = Rect(20.0f, 20.0f, 40.0f, 80.0f);
    quad.textureName = "ui/two-rows";
    // A copy of the first quad, so the unknown name, the place and the colour are all that differ.
    UiQuad missing = quad;
    missing.rect.x = 100.0f;
    missing.textureName = "ui/not-there";
    missing.color = Color::Yellow;
    UiDrawList list;
    list.Add(quad);
    list.Add(missing);
    Draw(list);

    // The quad runs from y 20 to 100 and its colours meet at 60, so the probes sit in the middle
    // of each half.
    EXPECT_LT(At(40, 40).DistanceTo(Color::Red), 0.05f);
    EXPECT_LT(At(40, 80).DistanceTo(Color::Green), 0.05f);
    EXPECT_LT(At(120, 60).DistanceTo(Color::Yellow), 0.05f) << "a missing texture draws its colour";
}

TEST_F(UiRendererTest, GlyphsAddedLaterReachTheAtlasTexture) {
    Font* font = UiFont(20);
    ASSERT_NE(font, nullptr);
    const Rect first(10.0f, 10.0f, 140.0f, 30.0f), second(10.0f, 60.0f, 140.0f, 30.0f);
    UiDrawList list;
    TextLayout::Emit(font, "ab", first, TextAnchor::UpperLeft, false, Color::White, list);
    Draw(list);
    ASSERT_GT(Differing(first), 10);

    // New glyphs grow the atlas after its first upload.
    const uint32_t version = font->AtlasVersion();
    // Laying out text is what adds the glyphs, so the version rises here, before anything is
    // drawn. The renderer has to notice that its uploaded copy is out of date, or the new letters
    // would come out blank.
    TextLayout::Emit(font, "WXYZ", second, TextAnchor::UpperLeft, false, Color::White, list);
    ASSERT_GT(font->AtlasVersion(), version);
    Draw(list);
    EXPECT_GT(Differing(second), 40);
}

TEST_F(UiRendererTest, QuadsSharingATextureGoOutInOneDrawCall) {
    Font* font = UiFont(16);
    ASSERT_NE(font, nullptr);
    UiDrawList list;
    list.AddRect(Rect(0.0f, 0.0f, 160.0f, 30.0f), Color::Black);
    TextLayout::Emit(font, "FPS : 60", Rect(4.0f, 4.0f, 150.0f, 24.0f), TextAnchor::UpperLeft, false,
                     Color::White, list);
    // Placed after the text on purpose: if plain rects needed a texture of their own, rect,
    // glyphs, rect and clipped quad would take four calls.
    list.AddRect(Rect(0.0f, 40.0f, 20.0f, 20.0f), Color::Red);
    UiDrawList clipped;
    UiQuad quad;
    quad.rect = Rect(0.0f, 70.0f, 20.0f, 20.0f);
    quad.color = Color::Green;
    quad.clipped = true;
    quad.clipRect = Rect(0.0f, 70.0f, 10.0f, 20.0f);
    list.Add(quad);
    renderer().RenderFrame();
    renderer().DrawUi(list);
    // No quad may be dropped on the way to the batches.
    EXPECT_EQ(renderer().LastStats().uiQuads, int(list.Size()));
    // Background, glyphs and the red rect share the atlas batch; the clipped quad needs its own.
    EXPECT_EQ(renderer().LastStats().uiDrawCalls, 2);
}

TEST_F(UiRendererTest, TouchControlsDrawAsTranslucentCirclesOverTheScene) {
    TouchControls controls;
    controls.SetScreenSize(kWidth, kHeight);
    // Fractions of the screen: the area starts at 120, 72 and its middle is at 136, 90, the point
    // probed below.
    controls.AddButton("Jump", Rect(0.75f, 0.6f, 0.2f, 0.3f)); // 32 x 36 px
    engine.Subsystems().Get<TouchControlsView>(engine, controls);
    // The controls are drawn as part of the engine's frame, so no separate draw call is made here.
    Step();
    if (const char* dir = std::getenv("WICKMAW_RENDER_DUMP"))
        context->WritePng(std::string(dir) + "/touch.png");
    pixels = context->ReadPixels();
    // Lighter than the scene but the scene still shows through; the area's corner is outside the circle.
    const Pixel middle = At(136, 90);
    // The backdrop has no red, so red comes from the circle, while the high blue shows the scene
    // behind it.
    EXPECT_GT(middle.r, 0.1f);
    EXPECT_GT(middle.b, 0.8f);
    // One pixel inside the area's corner, which a square button would cover.
    EXPECT_LT(At(121, 73).DistanceTo(kBackground), 0.05f);
    EXPECT_GT(At(28, 90).DistanceTo(kBackground), 0.02f) << "the stick base";
}

// ---- In the engine's frame ----

class UiInFrameTest : public RenderFixture {
protected:
    /// A canvas (one canvas unit per pixel) with a white "HELLO" and a GUI label, over a blue backdrop.
    void BuildScene(Scene& s) {
        AddCamera(s, {0, 0, -5}, Vector3::Zero, kBackground);
        SceneObject& root = s.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        Canvas& canvas = root.AddComponent<Canvas>();
        // Keeps canvas units equal to pixels, so bounds taken from the draw list can be used
        // directly on the frame.
        canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        SceneObject& label = s.CreateObject("Label", &root.GetTransform());
        label.AddComponent<RectTransform>().Stretch();
        Text& text = label.AddComponent<Text>();
        text.SetText("HELLO");
        text.SetFontSize(24);
        text.SetBold(true);
        text.SetColor(Color::White);
        text.SetAlignment(TextAnchor::UpperLeft);
        s.CreateObject("Gui").AddComponent<GuiLabel>();
    }
    Rect CanvasTextBounds() {
        UiDrawList canvasOnly;
        // Canvas and GUI quads share one list. The GUI label starts at y 80, so the limit of 60
        // keeps just the canvas text.
        for (const UiQuad& q : engine.Subsystems().Get<UiSystem>().DrawList().Quads())
            if (q.rect.YMin() < 60.0f) canvasOnly.Add(q);
        return GlyphBounds(canvasOnly);
    }
    int Differing(const std::vector<uint8_t>& rgba, const Rect& rect) const {
        int count = 0;
        for (int y = int(rect.YMin()); y < int(rect.YMax()); ++y)
            for (int x = int(rect.XMin()); x < int(rect.XMax()); ++x) {
                // Four bytes per pixel, top row first, with rows kWidth wide: other image widths
                // would be read askew. With a width of 160, pixel 2, 1 starts at byte (160 + 2) *
                // 4 = 648.
                const uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
                const Pixel px{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
                if (px.DistanceTo(kBackground) > 0.2f) ++count;
            }
        return count;
    }
};

TEST_F(UiInFrameTest, EveryFrameDrawsThatFramesUiOverTheScene) {
    LoadAndStep("canvas", [&](Scene& s) { BuildScene(s); });
    // The renderer was created before the UiSystem, so its overlay hook runs first: the list it drew must
    // still hold this frame's GUI pass.
    pixels = context->ReadPixels();
    const Rect text = CanvasTextBounds();
    // Guards the later checks: with empty bounds, counting pixels inside them would prove nothing.
    ASSERT_GT(text.width, 10.0f);
    EXPECT_GT(Differing(pixels, text), 20);
    EXPECT_GT(Differing(pixels, Rect(84.0f, 80.0f, 70.0f, 30.0f)), 20) << "the GUI label of the same frame";
    EXPECT_LT(At(150, 60).DistanceTo(kBackground), 0.05f);

    // Switched off, the next frame has no UI.
    engine.Find("Canvas")->SetActive(false);
    engine.Find("Gui")->SetActive(false);
    Step();
    pixels = context->ReadPixels();
    // Uses the bounds measured while the text was shown, as the list of this frame no longer holds
    // it.
    EXPECT_EQ(Differing(pixels, text), 0);
}

TEST_F(UiInFrameTest, ScreenshotAfterAStepHoldsTheUi) {
    LoadAndStep("canvas", [&](Scene& s) { BuildScene(s); });
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("wickmaw-ui-shot-" + std::to_string(::getpid()) + ".png"))
            .string();
    // Taken at the frame's own size, so the bounds from the draw list still fit the picture.
    ASSERT_TRUE(Screenshot::Capture(engine, path, kWidth, kHeight));
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    // Deleted before the assertion, so that a failed decode leaves no file behind.
    std::remove(path.c_str());
    ASSERT_NE(data, nullptr);
    std::vector<uint8_t> shot(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    // The pixel count below indexes by kWidth, so the size has to be settled first.
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    EXPECT_GT(Differing(shot, CanvasTextBounds()), 20);
    EXPECT_GT(Differing(shot, Rect(84.0f, 80.0f, 70.0f, 30.0f)), 20);
}

// Builds its own engine because the fixture creates the renderer first, and the opposite order is
// what is tested here. The GUI quad must reach the very frame in which it was issued.
TEST(UiInFrameOrder, UiSystemMadeBeforeTheRendererStillDrawsThisFrame) {
    Log::SetConsoleEnabled(false);
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    // A GL context has to exist before the renderer is asked for.
    auto context = OffscreenContext::Create(64, 48);
    if (!context) GTEST_SKIP() << "no EGL / GLES 3 context on this machine; GL tests skipped";
    engine.Subsystems().Get<UiSystem>();
    engine.Subsystems().Get<Renderer>().SetOutput(context->Framebuffer(), 64, 48);
    struct Box final : public Behaviour {
        void OnGui(ImmediateGui& gui) override {
            gui.DrawTexture(Rect(8.0f, 8.0f, 16.0f, 16.0f), "", Color::Red);
        }
    };
    engine.Scenes().Register("gui", [](Scene& s) { s.CreateObject("Gui").AddComponent<Box>(); });
    engine.Scenes().LoadScene("gui");
    // A single step loads the scene, runs the GUI pass and draws, so a quad arriving one frame
    // late would be missed.
    engine.Step();
    const std::vector<uint8_t> rgba = context->ReadPixels();
    // Pixel 16, 16, the middle of the 16 by 16 quad that starts at 8, 8.
    const uint8_t* p = &rgba[(size_t(16) * 64 + 16) * 4];
    EXPECT_GT(p[0], 240);
    EXPECT_LT(p[1], 15);
    Log::SetConsoleEnabled(true);
}

namespace {

/// A UI rect under `parent` anchored at `anchor` (fractions, y up) with its pivot there.
RectTransform& AddUiRect(Scene& s, const std::string& name, SceneObject& parent, Vector2 anchor,
                         Vector2 position, Vector2 size) {
    SceneObject& o = s.CreateObject(name, &parent.GetTransform());
    auto& rt = o.AddComponent<RectTransform>();
    // Both anchors are the same point, so the rect does not stretch with its parent and the size
    // delta is its actual size.
    rt.SetAnchors(anchor, anchor);
    // With the pivot on the anchor, the position is the gap from that side of the parent: anchor
    // 0, 0.5 with position 24, 0 puts the left edge 24 units in and centres the rect vertically.
    rt.SetPivot(anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

// The text gets a child object stretched over its parent, so the alignment works within the
// parent's rect. Wrapping is off, which keeps a caption on one line.
Text& AddLabel(Scene& s, const std::string& name, SceneObject& parent, const std::string& text, int size,
               bool bold, TextAnchor alignment) {
    SceneObject& o = s.CreateObject(name, &parent.GetTransform());
    o.AddComponent<RectTransform>().Stretch();
    Text& t = o.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetBold(bold);
    t.SetAlignment(alignment);
    t.SetWrap(false);
    return t;
}

} // namespace

// A menu canvas (panel, title, button) over a lit box, shot at another size than the engine's frame.
// WICKMAW_RENDER_DUMP=dir keeps the shot as dir/ui-canvas-over-box.png.
TEST_F(UiInFrameTest, CanvasPanelTitleAndButtonOverALitBox) {
    const Color panelColor(0.08f, 0.09f, 0.11f, 0.85f);
    const Color buttonColor(0.62f, 0.16f, 0.12f, 1.0f);
    LoadAndStep("menu", [&](Scene& s) {
        AddCamera(s, {0.0f, 1.6f, -4.5f}, {1.0f, 0.2f, 0.0f}, Color(0.16f, 0.2f, 0.27f));
        AddSun(s, {45, 30, 0}, Color(1.0f, 0.95f, 0.85f), 1.1f).SetShadows(LightShadows::Hard);
        renderer().Settings().ambientMode = AmbientMode::Flat;
        renderer().Settings().ambientLight = {0.22f, 0.24f, 0.3f, 1};
        AddMesh(s, MeshFactory::Plane(20.0f, 20.0f),
                std::make_shared<Material>("Standard", Color(0.3f, 0.32f, 0.28f)), {0.0f, -0.5f, 0.0f});
        MeshRenderer& box =
            AddMesh(s, MeshFactory::Box(), std::make_shared<Material>("Standard", Color(0.85f, 0.6f, 0.3f)),
                    {2.0f, 0.0f, 0.2f});
        box.GetTransform().SetEulerAngles({0, 35, 0});

        SceneObject& root = s.CreateObject("Menu");
        root.AddComponent<RectTransform>();
        Canvas& canvas = root.AddComponent<Canvas>();
        // Equal to the size of the shot, so one canvas unit is one pixel there and the numbers
        // below can be read as pixel positions.
        canvas.SetReferenceResolution({640.0f, 360.0f});
        SceneObject& panel =
            AddUiRect(s, "Panel", root, {0.0f, 0.5f}, {24.0f, 0.0f}, {250.0f, 300.0f}).GetObject();
        panel.AddComponent<Image>().SetColor(panelColor);
        SceneObject& titleArea =
            AddUiRect(s, "TitleArea", panel, {0.5f, 1.0f}, {0.0f, -20.0f}, {220.0f, 50.0f}).GetObject();
        AddLabel(s, "Title", titleArea, "MAIN MENU", 34, true, TextAnchor::MiddleCenter)
            .SetColor(Color(0.95f, 0.92f, 0.85f));
        SceneObject& subArea =
            AddUiRect(s, "SubArea", panel, {0.5f, 1.0f}, {0.0f, -72.0f}, {220.0f, 24.0f}).GetObject();
        AddLabel(s, "Subtitle", subArea, "press start to begin", 16, false, TextAnchor::MiddleCenter)
            .SetColor(Color(0.7f, 0.72f, 0.75f));
        // Anchored to the panel's bottom centre. The panel covers y 30 to 330 in the shot, so the
        // button spans x 59 to 239 and y 254 to 302.
        SceneObject& buttonObject =
            AddUiRect(s, "Start", panel, {0.5f, 0.0f}, {0.0f, 28.0f}, {180.0f, 48.0f}).GetObject();
        buttonObject.AddComponent<Image>().SetColor(buttonColor);
        buttonObject.AddComponent<Button>();
        AddLabel(s, "Label", buttonObject, "START", 22, true, TextAnchor::MiddleCenter)
            .SetColor(Color::White);
    });

    constexpr int kShotW = 640, kShotH = 360;
    const char* dumpDir = std::getenv("WICKMAW_RENDER_DUMP");
    const std::string path = dumpDir ? std::string(dumpDir) + "/ui-canvas-over-box.png"
                                     : (std::filesystem::temp_directory_path() /
                                        ("wickmaw-ui-menu-" + std::to_string(::getpid()) + ".png"))
                                           .string();
    ASSERT_TRUE(Screenshot::Capture(engine, path, kShotW, kShotH));
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    // A shot written to the dump directory is kept; the temporary one goes as soon as it is
    // decoded.
    if (!dumpDir) std::remove(path.c_str());
    ASSERT_NE(data, nullptr);
    // Reads the decoded buffer directly, so all samples must be taken before it is freed below;
    // the checks then work on copies.
    auto at = [&](int x, int y) {
        const unsigned char* p = &data[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return Pixel{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    };
    // Laid out for the shot: panel from x 24 to 274, the button's middle at (149, 280).
    const Pixel panelPixel = at(40, 200), button = at(70, 280), sky = at(620, 10);
    const Pixel boxPixel = at(370, 190);
    stbi_image_free(data);
    // The panel is nearly opaque and dark, so little of the scene may shine through.
    EXPECT_LT(panelPixel.Luma(), 0.2f);
    EXPECT_GT(button.r, button.g + 0.3f);
    EXPECT_LT(sky.DistanceTo(Color(0.16f, 0.2f, 0.27f)), 0.1f);
    EXPECT_GT(boxPixel.r, boxPixel.b + 0.15f) << "the lit box shows beside the panel";
    // The shot laid the canvas out at 640 by 360, which must not stay behind as the engine's
    // screen size.
    EXPECT_EQ(engine.ScreenWidth(), kWidth) << "the screen size is back";
}
