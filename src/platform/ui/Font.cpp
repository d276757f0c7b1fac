/*
 * Loads a face through FreeType and serves glyphs and text measurements, drawing each glyph into
 * one alpha atlas when it is first needed. Load fills an Impl step by step and returns a Font only
 * when all steps succeed. GetGlyph goes through Impl::Find, which looks in the two caches before
 * it calls Rasterise. Measuring uses GetGlyph as well, so it can add glyphs and raise the atlas
 * version.
 */
#include "platform/ui/Font.h"

#include "platform/log/Log.h"
#include "platform/ui/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace {
// Incremented without a lock, so fonts must be loaded on one thread.
uint32_t g_nextAtlasId = 1;
// The gap keeps filtered sampling at a glyph's edge from picking up its neighbour. Starting the
// pen at 1 also leaves the solid corner texel untouched.
constexpr int kPadding = 1;

// FreeType gives these distances in 1/64 pixel: 96 becomes 1.5.
float FromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

int AtlasSideFor(int pixelSize) {
    if (pixelSize <= 32) return 512;
    if (pixelSize <= 80) return 1024;
    return 2048;
}
} // namespace

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelSize = 0;
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    bool hasKerning = false;
    std::unordered_map<char32_t, Glyph> glyphs;
    // Code points that failed to rasterise; only the presence of the key matters.
    std::unordered_map<char32_t, bool> absent;

    uint32_t atlasId = 0;
    int atlasSide = 0;
    // Zeroed by the system page by page as glyphs land: the big sizes' atlases stay mostly untouched.
    std::unique_ptr<uint8_t, decltype(&std::free)> atlas{nullptr, &std::free};
    uint32_t atlasVersion = 0;
    int penX = kPadding;
    int penY = kPadding;
    // Tallest glyph on the current row, which decides how far down the next row starts.
    int rowHeight = 0;
    bool atlasFullReported = false;

    ~Impl() {
        // The face goes first, since closing the library would destroy it too. Either may be null
        // after a failed load.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // Rasterises `codePoint` into the atlas; false when the face lacks it or the atlas is full.
    bool Rasterise(char32_t codePoint) {
        FT_UInt index = FT_Get_Char_Index(face, codePoint);
        // Index 0 is the face's missing-glyph box, which is refused so that GetGlyph can fall back
        // to '?'.
        if (index == 0 && codePoint != 0) return false;
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
        // The slot belongs to the face and is overwritten by the next load, so everything needed
        // is copied out.
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        int w = static_cast<int>(bitmap.width);
        int h = static_cast<int>(bitmap.rows);
        Glyph glyph;
        glyph.advance = FromFixed(slot->advance.x);
        // Blanks such as the space keep only their advance; they take no atlas room and leave the
        // version alone.
        if (w > 0 && h > 0) {
            // Glyphs fill rows from left to right. In a 512 atlas, a 12 pixel glyph at penX 500
            // needs 513, so it starts a new row below the tallest glyph of this one.
            if (penX + w + kPadding > atlasSide) {
                penX = kPadding;
                penY += rowHeight + kPadding;
                rowHeight = 0;
            }
            if (penY + h + kPadding > atlasSide) {
                if (!atlasFullReported) {
                    Log::Warning("UI: font atlas full at " + std::to_string(pixelSize) +
                                 " px; glyphs dropped");
                    atlasFullReported = true;
                }
                return false;
            }
            for (int row = 0; row < h; ++row) {
                // The pitch is the distance between rows in bytes and can exceed the width, so
                // only w bytes are copied.
                const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
                uint8_t* dst = atlas.get() + static_cast<size_t>(penY + row) * atlasSide + penX;
                std::copy(src, src + w, dst);
            }
            float side = static_cast<float>(atlasSide);
            glyph.uv = Rect(penX / side, penY / side, w / side, h / side);
            glyph.size = Vector2(static_cast<float>(w), static_cast<float>(h));
            // FreeType counts bitmap_top upward from the baseline while y grows down here: a top
            // of 10 becomes -10.
            glyph.offset =
                Vector2(static_cast<float>(slot->bitmap_left), -static_cast<float>(slot->bitmap_top));
            penX += w + kPadding;
            rowHeight = std::max(rowHeight, h);
            ++atlasVersion;
        }
        glyphs.emplace(codePoint, glyph);
        return true;
    }

    const Glyph* Find(char32_t codePoint) {
        // References to unordered_map elements survive a rehash, so glyph pointers handed out
        // earlier stay valid as more are added.
        if (auto it = glyphs.find(codePoint); it != glyphs.end()) return &it->second;
        if (absent.count(codePoint)) return nullptr;
        if (Rasterise(codePoint)) return &glyphs.find(codePoint)->second;
        // A failure is final for this font, including one caused by a full atlas, and is not tried
        // again.
        absent[codePoint] = true;
        return nullptr;
    }
};

std::unique_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
    auto impl = std::make_unique<Impl>();
    impl->pixelSize = std::clamp(pixelSize, 1, 256);
    if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
    if (FT_New_Face(impl->library, path.c_str(), 0, &impl->face) != 0) {
        // Keeps the destructor from closing a face that never opened.
        impl->face = nullptr;
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(impl->pixelSize)) != 0) return nullptr;
    const FT_Size_Metrics& metrics = impl->face->size->metrics;
    impl->ascent = std::ceil(FromFixed(metrics.ascender));
    // The descender is negative below the baseline, so it is negated before rounding up: -3.25
    // gives 4.
    impl->descent = std::ceil(-FromFixed(metrics.descender));
    impl->lineHeight = std::ceil(FromFixed(metrics.height));
    if (impl->lineHeight <= 0.0f) impl->lineHeight = impl->ascent + impl->descent;
    impl->hasKerning = FT_HAS_KERNING(impl->face);
    impl->atlasId = g_nextAtlasId++;
    impl->atlasSide = AtlasSideFor(impl->pixelSize);
    impl->atlas.reset(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(impl->atlasSide) * impl->atlasSide, 1)));
    if (!impl->atlas) return nullptr;
    // A solid texel in the corner lets a renderer draw plain quads from the same atlas.
    impl->atlas.get()[0] = 255;
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

Font::Font(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here because the unique_ptr needs the complete Impl to destroy it.
Font::~Font() = default;

int Font::PixelSize() const {
    return m_impl->pixelSize;
}
float Font::LineHeight() const {
    return m_impl->lineHeight;
}
float Font::Ascent() const {
    return m_impl->ascent;
}
float Font::Descent() const {
    return m_impl->descent;
}

const Font::Glyph* Font::GetGlyph(char32_t codePoint) {
    if (const Glyph* g = m_impl->Find(codePoint)) return g;
    return m_impl->Find(U'?');
}

float Font::Kerning(char32_t left, char32_t right) {
    if (!m_impl->hasKerning) return 0.0f;
    FT_UInt a = FT_Get_Char_Index(m_impl->face, left);
    FT_UInt b = FT_Get_Char_Index(m_impl->face, right);
    // A character the face lacks gets no kerning, even though GetGlyph substitutes '?' for it.
    if (a == 0 || b == 0) return 0.0f;
    FT_Vector delta{};
    if (FT_Get_Kerning(m_impl->face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0.0f;
    return FromFixed(delta.x);
}

float Font::MeasureRun(const std::u32string& text, size_t begin, size_t end) {
    float width = 0.0f;
    end = std::min(end, text.size());
    for (size_t i = begin; i < end; ++i) {
        const Glyph* g = GetGlyph(text[i]);
        if (!g) continue;
        // Kerning starts at the second character, so a pair split across `begin` is not counted.
        if (i > begin) width += Kerning(text[i - 1], text[i]);
        width += g->advance;
    }
    return width;
}

Vector2 Font::MeasureString(std::string_view text) {
    std::u32string decoded = Utf8::Decode(text);
    float widest = 0.0f;
    int lines = 1;
    size_t start = 0;
    // Runs one step past the last character so that the final line is measured too. For "ab\nc"
    // the runs are [0, 2) and [3, 4), giving two lines; empty text is one line high with zero
    // width.
    for (size_t i = 0; i <= decoded.size(); ++i) {
        if (i < decoded.size() && decoded[i] != U'\n') continue;
        widest = std::max(widest, MeasureRun(decoded, start, i));
        if (i < decoded.size()) ++lines;
        start = i + 1;
    }
    return {widest, lines * LineHeight()};
}

uint32_t Font::AtlasId() const {
    return m_impl->atlasId;
}
int Font::AtlasWidth() const {
    return m_impl->atlasSide;
}
int Font::AtlasHeight() const {
    return m_impl->atlasSide;
}
const uint8_t* Font::AtlasAlpha() const {
    return m_impl->atlas.get();
}
uint32_t Font::AtlasVersion() const {
    return m_impl->atlasVersion;
}

