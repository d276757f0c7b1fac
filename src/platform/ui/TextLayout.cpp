/*
 * Turns UTF-8 text into placed glyph quads in two stages: BreakLines cuts the decoded code points
 * into index ranges with a width each, and Emit walks those ranges with a pen. Measure does the
 * same cutting without drawing, so for equal text, font, wrap and width it returns the size Emit
 * would. Nothing is kept between calls; each one decodes and breaks the text afresh.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Font.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr size_t kNone = static_cast<size_t>(-1);

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// The range keeps its trailing spaces but the width leaves them out, so they do not push centred
// or right-aligned text aside.
TextLayout::Line MakeLine(Font& font, const std::u32string& text, size_t begin, size_t end) {
    size_t visibleEnd = end;
    while (visibleEnd > begin && IsSpace(text[visibleEnd - 1]))
        --visibleEnd;
    return {begin, end, font.MeasureRun(text, begin, visibleEnd)};
}

// 0 left / top, 0.5 centre, 1 right / bottom.
float HorizontalShare(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
        return 0.0f;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    default:
        return 1.0f;
    }
}

float VerticalShare(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
        return 0.0f;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    default:
        return 1.0f;
    }
}
} // namespace

// Greedy: a line grows until a visible character would pass `maxWidth`. Empty text still gives one
// line, and text ending in '\n' gives an empty last line.
std::vector<TextLayout::Line> TextLayout::BreakLines(Font& font, const std::u32string& text, bool wrap,
                                                     float maxWidth) {
    std::vector<Line> lines;
    size_t n = text.size();
    size_t start = 0;
    size_t i = 0;
    size_t lastSpace = kNone;
    float width = 0.0f;
    while (i < n) {
        char32_t c = text[i];
        if (c == U'\n') {
            lines.push_back(MakeLine(font, text, start, i));
            start = i = i + 1;
            width = 0.0f;
            lastSpace = kNone;
            continue;
        }
        const Font::Glyph* glyph = font.GetGlyph(c);
        float advance = (glyph ? glyph->advance : 0.0f) + (i > start ? font.Kerning(text[i - 1], c) : 0.0f);
        // Spaces never start a wrap, so they may hang past the edge. A line's first character is
        // taken even when it is too wide; without `i > start` the loop would add empty lines
        // forever.
        if (wrap && !IsSpace(c) && i > start && width + advance > maxWidth) {
            size_t end = i;
            size_t next = i;
            if (lastSpace != kNone) {
                // If "ab  cd" overflows at 'd', lastSpace is 2: this line is [0, 2), the next
                // starts at 4, and 'c' is measured again there.
                end = lastSpace;
                next = lastSpace;
                while (next < n && IsSpace(text[next]))
                    ++next;
            }
            lines.push_back(MakeLine(font, text, start, end));
            start = i = next;
            width = 0.0f;
            lastSpace = kNone;
            continue;
        }
        // Only the first space of a run counts, so a wrapped line ends right after its last word.
        // Leading spaces offer no break.
        if (IsSpace(c) && i > start && !IsSpace(text[i - 1])) lastSpace = i;
        width += advance;
        ++i;
    }
    lines.push_back(MakeLine(font, text, start, n));
    return lines;
}

Vector2 TextLayout::Measure(Font* font, std::string_view text, bool wrap, float maxWidth) {
    if (!font || text.empty()) return {};
    std::vector<Line> lines = BreakLines(*font, Utf8::Decode(text), wrap, maxWidth);
    float widest = 0.0f;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    return {widest, static_cast<float>(lines.size()) * font->LineHeight()};
}

Vector2 TextLayout::Emit(Font* font, std::string_view text, const Rect& rect, TextAnchor alignment, bool wrap,
                         const Color& color, UiDrawList& out) {
    if (!font || text.empty()) return {};
    std::u32string decoded = Utf8::Decode(text);
    std::vector<Line> lines = BreakLines(*font, decoded, wrap, rect.width);
    float blockHeight = static_cast<float>(lines.size()) * font->LineHeight();
    float widest = 0.0f;
    // The share splits the free height: a 40 px block centred in a 100 px rect starts 30 px down.
    // When the block is taller than the rect, the free height is negative and the text overflows
    // instead of being cut.
    float top = rect.y + (rect.height - blockHeight) * VerticalShare(alignment);
    float hShare = HorizontalShare(alignment);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        widest = std::max(widest, line.width);
        float penX = std::round(rect.x + (rect.width - line.width) * hShare);
        float baseline = std::round(top + font->Ascent() + static_cast<float>(li) * font->LineHeight());
        for (size_t i = line.begin; i < line.end; ++i) {
            const Font::Glyph* glyph = font->GetGlyph(decoded[i]);
            if (!glyph) continue;
            if (i > line.begin) penX += font->Kerning(decoded[i - 1], decoded[i]);
            // A glyph without width adds no quad but still moves the pen below.
            if (glyph->size.x > 0.0f) {
                UiQuad quad;
                quad.rect = Rect(std::round(penX + glyph->offset.x), baseline + glyph->offset.y,
                                 glyph->size.x, glyph->size.y);
                quad.uv = glyph->uv;
                quad.textureId = font->AtlasId();
                quad.color = color;
                out.Add(quad);
            }
            penX += glyph->advance;
        }
    }
    return {widest, blockHeight};
}
