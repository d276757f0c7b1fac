/*
 * Lays a string out into glyph quads and adds them, tinted, to a draw list. Populate compares a
 * key of the layout inputs with that of the last layout and calls Layout only when they differ.
 * Layout picks the pixel size, by search when best fit is on, and keeps white quads for later
 * frames.
 */
#include "platform/ui/Text.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

void Text::SetFontSize(int size) {
    m_fontSize = std::max(size, 1);
}

void Text::SetBestFit(bool bestFit, int minSize, int maxSize) {
    m_bestFit = bestFit;
    m_minSize = std::max(minSize, 1);
    // Uses the already raised minimum, so the search range is never reversed.
    m_maxSize = std::max(maxSize, m_minSize);
}

Font* Text::FontAt(int pixelSize) const {
    return GetObject().GetScene().GetEngine().Subsystems().Get<FontLibrary>().Get(m_bold, pixelSize);
}

Vector2 Text::PreferredSize(float scale, float maxWidth) const {
    // Font sizes are whole pixels: size 14 at scale 1.5 gives 21, and very small scales stop at 1.
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(m_fontSize) * scale)));
    return TextLayout::Measure(FontAt(px), m_text, m_wrap, maxWidth);
}

int Text::PixelSizeFor(const Rect& rect, float scale) const {
    auto pixels = [scale](int size) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
    };
    if (!m_bestFit) return pixels(m_fontSize);
    auto fits = [&](int size) {
        Vector2 block = TextLayout::Measure(FontAt(pixels(size)), m_text, m_wrap, rect.width);
        // With wrapping on, the width already limits the lines, so only the height decides.
        return block.y <= rect.height && (m_wrap || block.x <= rect.width);
    };
    // Binary search for the largest size that fits (fonts are made only for the sizes tried).
    int lo = m_minSize, hi = m_maxSize;
    if (fits(hi)) return pixels(hi);
    // `hi` is known not to fit, and `lo` fits or is the minimum, which is used even if it is too
    // large. From 10 to 40 with 23 the largest fit, the tries are 40, 25, 17, 21, 23 and 24.
    while (hi - lo > 1) {
        int mid = lo + (hi - lo) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return pixels(lo);
}

// The colour is not part of the key, as Populate applies it per draw; a fade therefore causes no
// new layout.
Text::LayoutKey Text::KeyFor(const Rect& rect, float scale) const {
    return {m_text, rect, scale, m_fontSize, m_minSize, m_maxSize, m_alignment, m_bold, m_wrap, m_bestFit, m_clip};
}

void Text::Layout(const Rect& rect, float scale) {
    // Cleared before the font lookup, so a missing font draws nothing instead of old glyphs.
    m_glyphs.clear();
    Font* font = FontAt(PixelSizeFor(rect, scale));
    if (!font) return;
    UiDrawList glyphs;
    TextLayout::Emit(font, m_text, rect, m_alignment, m_wrap, Color::White, glyphs);
    m_glyphs = glyphs.Quads();
    for (UiQuad& quad : m_glyphs) {
        quad.clipped = m_clip;
        if (m_clip) quad.clipRect = rect;
    }
}

void Text::Populate(UiDrawList& out, const Rect& rect, float scale, float alpha) {
    if (m_text.empty()) return;
    LayoutKey key = KeyFor(rect, scale);
    if (!m_hasLayout || !(key == m_laidOut)) {
        Layout(rect, scale);
        m_laidOut = std::move(key);
        m_hasLayout = true;
    }
    const Color color = DrawColor(alpha);
    // Copies each quad, so the cached ones stay white for the next tint.
    for (UiQuad quad : m_glyphs) {
        quad.color = color;
        out.Add(quad);
    }
}
