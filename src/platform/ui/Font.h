#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

/// A TrueType face rasterised at one pixel size into an 8-bit alpha atlas kept in memory. Glyphs are
/// rasterised on first use. Distances are pixels; y grows downward.
/// Main thread only.
class Font {
public:
    /// Where a glyph sits relative to the pen on the baseline, and where it is in the atlas.
    struct Glyph {
        Vector2 offset; ///< Top left of the bitmap from the pen position (y negative above the baseline).
        Vector2 size;   ///< Bitmap size; zero for blanks such as the space.
        Rect uv;        ///< Atlas coordinates in [0, 1], v = 0 at the top row.
        float advance = 0.0f;
    };

    /// Loads `path` at `pixelSize` (1 to 256). Returns nullptr when the file is missing or not a font;
    /// the caller reports it.
    [[nodiscard]] static std::unique_ptr<Font> Load(const std::string& path, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const;
    /// Baseline to baseline.
    float LineHeight() const;
    /// Baseline to the top of the tallest glyphs.
    float Ascent() const;
    /// Baseline to the bottom of the lowest glyphs (positive).
    float Descent() const;

    /// The glyph of `codePoint`; a missing one falls back to '?'. nullptr only when even that is absent
    /// or the atlas is full.
    const Glyph* GetGlyph(char32_t codePoint);
    /// Pair kerning in pixels (usually negative); 0 when the face has none.
    float Kerning(char32_t left, char32_t right);
    /// Pen advance over `text[begin, end)`, kerning included; '\n' is not treated specially.
    float MeasureRun(const std::u32string& text, size_t begin, size_t end);
    /// Width of the widest line and height of all lines ('\n' breaks) of UTF-8 `text`.
    Vector2 MeasureString(std::string_view text);

    /// Unique for the run; quads name the atlas by it.
    uint32_t AtlasId() const;
    int AtlasWidth() const;
    int AtlasHeight() const;
    /// AtlasWidth * AtlasHeight coverage bytes, rows top first.
    const uint8_t* AtlasAlpha() const;
    /// Grows each time glyphs are added, so a renderer knows when to upload again.
    uint32_t AtlasVersion() const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};
