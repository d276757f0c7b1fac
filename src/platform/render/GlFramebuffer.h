#pragma once

#include <cstdint>

/// A framebuffer of an RGBA8 colour and a 24-bit depth renderbuffer in the current GL context.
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
    uint32_t m_depth = 0;
};
