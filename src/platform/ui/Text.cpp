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
    m_maxSize = std::max(maxSize, m_minSize);
}

Font* Text::FontAt(int pixelSize) const {
    return GetObject().GetScene().GetEngine().Subsystems().Get<FontLibrary>().Get(m_bold, pixelSize);
}

Vector2 Text::PreferredSize(float scale, float maxWidth) const {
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
        return block.y <= rect.height && (m_wrap || block.x <= rect.width);
    };
    // Binary search for the largest size that fits (fonts are made only for the sizes tried).
    int lo = m_minSize, hi = m_maxSize;
    if (fits(hi)) return pixels(hi);
    while (hi - lo > 1) {
        int mid = lo + (hi - lo) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return pixels(lo);
}

void Text::Populate(UiDrawList& out, const Rect& rect, float scale, float alpha) {
    if (m_text.empty()) return;
    Font* font = FontAt(PixelSizeFor(rect, scale));
    if (!font) return;
    UiDrawList glyphs;
    TextLayout::Emit(font, m_text, rect, m_alignment, m_wrap, DrawColor(alpha), glyphs);
    for (UiQuad quad : glyphs.Quads()) {
        if (m_clip) {
            quad.clipped = true;
            quad.clipRect = rect;
        }
        out.Add(quad);
    }
}
