#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/GuiStyle.h"

#include <string>
#include <string_view>
#include <vector>

class Font;
class UiDrawList;

/// Lays text out in a rectangle: line breaks, word wrap, alignment, and one quad per visible glyph.
/// Pixels, origin top left. A null font lays out nothing and measures as zero.
class TextLayout {
public:
    /// Code points [begin, end) of one line and its width without trailing spaces.
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0.0f;
    };

    /// Splits at '\n'; with `wrap`, also before a word that would pass `maxWidth` (a word longer than a
    /// whole line is split between characters). Spaces at a wrap point are dropped.
    static std::vector<Line> BreakLines(Font& font, const std::u32string& text, bool wrap, float maxWidth);
    /// Size of the laid-out block: widest line by line count times line height.
    static Vector2 Measure(Font* font, std::string_view text, bool wrap, float maxWidth);
    /// Appends the glyph quads of `text` aligned in `rect`; returns the block size.
    static Vector2 Emit(Font* font, std::string_view text, const Rect& rect, TextAnchor alignment, bool wrap,
                        const Color& color, UiDrawList& out);
};
