#pragma once

#include <cstdint>

/// A framebuffer of one RGBA8 colour renderbuffer in the current GL context: what the renderer's output
/// needs, as the scene is drawn with depth in the renderer's own targets.
/// Not freed on destruction: the owner calls Free while the context that made it is current.
class GlFramebuffer {
public:
    /// Makes the renderbuffers and the framebuffer at width x height pixels and leaves the framebuffer
    /// bound. Completeness is not checked here.
    void Create(int width, int height);
    /// Binds framebuffer 0 and deletes the names; safe when none were made.
    void Free();
    /// GL name of the framebuffer (0 when none).
    uint32_t Id() const { return m_fbo; }

private:
    uint32_t m_fbo = 0;
    uint32_t m_colour = 0;
};
