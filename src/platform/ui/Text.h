#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/UiQuad.h"

#include <string>
#include <vector>

class Font;

/// A string drawn with DejaVu Sans (bold optional), laid out in the object's rectangle.
class Text final : public Graphic {
public:
    /// UTF-8.
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    /// Canvas units (pixels at canvas scale 1), at least 1. 14 by default.
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    bool Bold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    /// Words move to a new line at the right edge (true by default); else lines run past it.
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool wrap) { m_wrap = wrap; }
    /// Uses the largest size in [minSize, maxSize] at which the text fits the rectangle.
    bool BestFit() const { return m_bestFit; }
    void SetBestFit(bool bestFit, int minSize = 10, int maxSize = 40);
    /// Glyphs outside the rectangle are clipped by the renderer.
    bool Clip() const { return m_clip; }
    void SetClip(bool clip) { m_clip = clip; }

    /// Size the text wants at `scale` pixels per unit within `maxWidth` pixels (wrap on), in pixels.
    Vector2 PreferredSize(float scale, float maxWidth) const;
    /// The pixel font size used at `scale` inside `rect` (best fit applied).
    int PixelSizeFor(const Rect& rect, float scale) const;

    void Populate(UiDrawList& out, const Rect& rect, float scale, float alpha) override;

private:
    /// What the glyph quads were laid out for; a change of any of it lays them out again.
    struct LayoutKey {
        std::string text;
        Rect rect;
        float scale = 0.0f;
        int fontSize = 0;
        int minSize = 0;
        int maxSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool bold = false;
        bool wrap = false;
        bool bestFit = false;
        bool clip = false;
        bool operator==(const LayoutKey&) const = default;
    };

    Font* FontAt(int pixelSize) const;
    LayoutKey KeyFor(const Rect& rect, float scale) const;
    void Layout(const Rect& rect, float scale);

    std::string m_text;
    int m_fontSize = 14;
    bool m_bold = false;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_wrap = true;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 40;
    bool m_clip = false;
    LayoutKey m_laidOut;
    bool m_hasLayout = false;
    /// White glyph quads of the last layout; Populate tints them.
    std::vector<UiQuad> m_glyphs;
};
