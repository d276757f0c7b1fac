/*
 * Tests text from font metrics up to quads on screen: measuring, line breaking, alignment, scaling
 * with the canvas, a font that cannot be loaded, and UTF-8 decoding. Most cases call the layout
 * functions directly with a font from the engine's font library, while the component cases build a
 * scene and read the draw list after a step. Expected values are ranges or relations between
 * measurements, so few checks depend on exact glyph shapes.
 */
#include "UiFixture.h"

#include "platform/log/LogRecorder.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace {

class TextFixture : public UiFixture {
protected:
    FontLibrary& Fonts() { return engine.Subsystems().Get<FontLibrary>(); }
    Font& Regular(int px) {
        Font* font = Fonts().Get(FontStyle::Regular, px);
        if (!font)
            ADD_FAILURE() << "DejaVu Sans is not installed at " << Fonts().FontFile(FontStyle::Regular);
        return *font;
    }
    /// Bounds of every quad in `list`.
    static Rect Bounds(const UiDrawList& list) {
        // The extremes start inverted so that the first quad sets all four. An empty list leaves
        // them inverted, so the result means something only when at least one quad was drawn.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UiQuad& q : list.Quads()) {
            x0 = std::min(x0, q.rect.x), y0 = std::min(y0, q.rect.y);
            x1 = std::max(x1, q.rect.XMax()), y1 = std::max(y1, q.rect.YMax());
        }
        return Rect::MinMax(x0, y0, x1, y1);
    }
};

} // namespace

TEST_F(TextFixture, FpsCounterMeasuresLikeOneLineOfTwentyPixelText) {
    Font& font = Regular(20);
    EXPECT_GE(font.LineHeight(), 20.0f);
    EXPECT_LE(font.LineHeight(), 30.0f);
    Vector2 size = font.MeasureString("FPS : 60");
    EXPECT_GT(size.x, 50.0f);
    EXPECT_LT(size.x, 120.0f);
    EXPECT_EQ(size.y, font.LineHeight());
    EXPECT_EQ(font.MeasureString("FPS : 60\nok").y, 2 * font.LineHeight());
    EXPECT_GT(Fonts().Get(FontStyle::Bold, 20)->MeasureString("FPS : 60").x, size.x);
    // Metrics need not scale exactly with pixel size, so a tenth of the small width is allowed as
    // error. A width of 80 at 20 px would accept 152 to 168 at 40 px.
    EXPECT_NEAR(Regular(40).MeasureString("FPS : 60").x, 2 * size.x, 0.1f * size.x);

    // Glyph quads name the atlas, sit inside it, and the atlas holds their coverage.
    UiDrawList out;
    // The string has eight characters, two of them spaces, which leaves the six quads expected
    // below.
    TextLayout::Emit(&font, "FPS : 60", Rect(0, 0, 400, 100), TextAnchor::UpperLeft, false, Color::White,
                     out);
    ASSERT_EQ(out.Size(), 6u) << "one quad per visible glyph, none for spaces";
    for (const UiQuad& q : out.Quads()) {
        EXPECT_EQ(q.textureId, font.AtlasId());
        EXPECT_EQ(Fonts().FindByAtlasId(q.textureId), &font);
        EXPECT_GE(q.uv.x, 0.0f);
        EXPECT_LE(q.uv.XMax(), 1.0f);
        // The uv width is a fraction of the atlas, so multiplying by the atlas width gives texels.
        // Equality with the rect means that a glyph is drawn at one texel per pixel.
        EXPECT_NEAR(q.uv.width * font.AtlasWidth(), q.rect.width, 1e-3f);
        // Each quad's atlas area holds ink.
        int inked = 0;
        // Rounding undoes the division by the atlas size. A plain cast could turn 41.9999 into 41
        // and read the neighbouring column.
        int x0 = static_cast<int>(std::lround(q.uv.x * font.AtlasWidth()));
        int y0 = static_cast<int>(std::lround(q.uv.y * font.AtlasHeight()));
        // The alpha array is stored row by row, so a texel is found at y times the atlas width
        // plus x. Only values above 128 count as ink, which ignores faint edges.
        for (int y = y0; y < y0 + static_cast<int>(q.rect.height); ++y)
            for (int x = x0; x < x0 + static_cast<int>(q.rect.width); ++x)
                inked += font.AtlasAlpha()[static_cast<size_t>(y) * font.AtlasWidth() + x] > 128;
        EXPECT_GT(inked, 3) << "the colon has the least ink";
    }
}

TEST_F(TextFixture, WordWrapBreaksBetweenWordsInsideANarrowRect) {
    Font& font = Regular(20);
    const std::u32string text = U"the quick brown fox jumps over the lazy dog";
    const float width = 120.0f;
    auto lines = TextLayout::BreakLines(font, text, true, width);
    ASSERT_GT(lines.size(), 2u);
    std::u32string joined;
    for (const auto& line : lines) {
        EXPECT_LE(line.width, width);
        // The end index is exclusive, so the difference is the number of characters in the line.
        std::u32string part = text.substr(line.begin, line.end - line.begin);
        EXPECT_NE(part.front(), U' ');
        // Lines are joined again with a single space each. The result can equal the source only if
        // every break dropped exactly one space and no other character.
        joined += (joined.empty() ? U"" : U" ") + part;
    }
    EXPECT_EQ(joined, text) << "breaks fall on spaces and lose only them";
    // With wrapping off the width has no say, and text without a newline stays on one line.
    EXPECT_EQ(TextLayout::BreakLines(font, text, false, width).size(), 1u);

    // A word longer than the rect splits between characters instead of overflowing.
    auto split = TextLayout::BreakLines(font, U"abcdefghijklmnopqrstuvwxyz", true, 60.0f);
    EXPECT_GT(split.size(), 2u);
    for (const auto& line : split)
        EXPECT_LE(line.width, 60.0f);

    // Measuring must break the text the same way as BreakLines does, or a block would be aligned
    // by the wrong height. Four lines of 24 px, for example, must measure 96.
    Vector2 block = TextLayout::Measure(&font, "the quick brown fox jumps over the lazy dog", true, width);
    EXPECT_EQ(block.y, static_cast<float>(lines.size()) * font.LineHeight());
}

TEST_F(TextFixture, AlignmentPlacesTheBlockInItsRect) {
    Font& font = Regular(20);
    const Rect rect(100, 100, 400, 200);
    // Each share is the part of the free space that goes before the block. In this rect a block 50
    // px wide leaves 350 free, so its left edge is at 100, 275 or 450 for shares of 0, 0.5 and 1.
    const struct {
        TextAnchor anchor;
        float hShare, vShare;
    } cases[] = {{TextAnchor::UpperLeft, 0, 0},
                 {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                 {TextAnchor::LowerRight, 1, 1}};
    for (const auto& c : cases) {
        UiDrawList out;
        Vector2 block = TextLayout::Emit(&font, "Hold", rect, c.anchor, true, Color::White, out);
        Rect ink = Bounds(out);
        float left = rect.x + (rect.width - block.x) * c.hShare;
        float top = rect.y + (rect.height - block.y) * c.vShare;
        // Ink need not begin exactly at the block's left edge, hence the 3 px of slack. Vertically
        // the ink may be shorter than its line, so the checks only ask that it stays within the
        // block.
        EXPECT_NEAR(ink.x, left, 3.0f) << static_cast<int>(c.anchor);
        EXPECT_GE(ink.y, top - 1.0f);
        EXPECT_LE(ink.YMax(), top + block.y + 1.0f);
    }
}

TEST_F(TextFixture, TextComponentScalesItsFontWithTheCanvas) {
    LoadAndStep("S", [](Scene& s) {
        Canvas& canvas = AddCanvas(s, "Canvas");
        auto& text =
            AddRect(s, "Label", canvas.GetObject(), {0, 0}, {600, 100}).GetObject().AddComponent<Text>();
        text.SetText("Press E");
        text.SetFontSize(30);
    });
    float atReference = Bounds(Ui().DrawList()).height;
    // Half the fixture's screen in both directions, so the canvas scale halves and the text should
    // be drawn at half its height, give or take rounding of the font size.
    engine.SetScreenSize(960, 540);
    Step();
    EXPECT_NEAR(Bounds(Ui().DrawList()).height, atReference / 2, 2.0f);

    Text& text = Get<Text>("Label");
    // The rect is 100 units high, which is 50 px at this scale, so a size of 200 cannot fit. The
    // lower bound further down rules out a fit that merely settles for a tiny size.
    text.SetBestFit(true, 8, 200);
    Step();
    EXPECT_LE(Bounds(Ui().DrawList()).height, 50.0f + 1.0f) << "best fit stays inside the 50 px rect";
    EXPECT_GT(Bounds(Ui().DrawList()).height, 20.0f);
}

TEST_F(TextFixture, MissingFontLogsOnceAndDrawsNothing) {
    // The recorder has to exist before the first failing request, or the single log line would go
    // uncounted.
    LogRecorder logs;
    Fonts().SetFontFile(FontStyle::Regular, "/nonexistent/NoSuchFont.ttf");
    EXPECT_EQ(Fonts().Get(FontStyle::Regular, 20), nullptr);
    // A different size of the same style is a separate request, yet it must not log the failure
    // again.
    EXPECT_EQ(Fonts().Get(FontStyle::Regular, 30), nullptr);
    EXPECT_EQ(logs.Count("UI: "), 1);
    EXPECT_EQ(TextLayout::Measure(nullptr, "FPS : 60", true, 100), Vector2(0, 0));

    LoadAndStep("S", [](Scene& s) {
        Canvas& canvas = AddCanvas(s, "Canvas");
        AddRect(s, "Label", canvas.GetObject(), {0, 0}, {300, 50})
            .GetObject()
            .AddComponent<Text>()
            .SetText("hi");
    });
    // Draws the label once more, to show that repeated frames neither add a log line nor produce
    // quads.
    Step();
    EXPECT_TRUE(Ui().DrawList().Empty());
    EXPECT_EQ(logs.Count("UI: "), 1);
    EXPECT_NE(Fonts().Get(FontStyle::Bold, 20), nullptr) << "the other style still loads";
}

TEST(Utf8Decode, DecodesSequencesAndReplacesBadBytes) {
    // Bad input gives one U+FFFD for each rejected byte: the cut-off E2 82 yields two, the
    // surrogate ED A0 80 three. Some literals are split because a hex escape takes in every hex
    // digit that follows, so "\x80b" would be read as one escape.
    const struct {
        const char* name;
        std::string in;
        std::u32string out;
    } cases[] = {
        {"ascii", "FPS", U"FPS"},
        {"two bytes", "caf\xC3\xA9", U"caf\u00E9"},
        {"three bytes",
         "\xE2\x82\xAC"
         "5",
         U"\u20AC5"},
        {"four bytes", "\xF0\x9F\x94\xA5", U"\U0001F525"},
        {"stray continuation",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"truncated", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8::Decode(c.in), c.out) << c.name;
}
