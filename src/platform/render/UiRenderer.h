#pragma once

#include <memory>
#include <set>
#include <string>

class FontLibrary;
class Renderer;
class UiDrawList;

/// Draws a UI draw list over the renderer's output framebuffer: one dynamic vertex buffer, straight alpha
/// blending, font atlases as single-channel textures (uploaded again when their version grows), named
/// textures from the renderer's registry, clip rects as scissor boxes, rounded corners and the radial fill
/// in the fragment shader. Consecutive quads that share a texture and a clip rect go out in one draw call
/// (plain colour quads join any batch). Main thread only; GL objects are made again when the current
/// context changes.
class UiRenderer {
public:
    struct Stats {
        int quads = 0;
        int drawCalls = 0;
    };

    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws `list` over `renderer`'s output (UI pixels, origin top left). Glyph quads find their atlas in
    /// `fonts` and are skipped when it is nullptr or the atlas is unknown; a named texture missing from
    /// the registry draws as plain colour (warned once per name). Does nothing without an output or a
    /// current GL context.
    void Draw(const UiDrawList& list, const Renderer& renderer, FontLibrary* fonts);

    /// Counts of the last Draw.
    const Stats& LastStats() const { return m_stats; }

private:
    struct Gpu;

    std::unique_ptr<Gpu> m_gpu;
    std::set<std::string> m_missingReported;
    Stats m_stats;
};
