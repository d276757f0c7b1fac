#pragma once

#include "platform/render/GlFramebuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// A GLES 3 context with no window (EGL surfaceless, then the default display, then an EGL device),
/// rendering into its own framebuffer of RGBA8 colour and 24-bit depth. Works with no X server and
/// no GPU (Mesa's software rasteriser). Main thread only.
class OffscreenContext {
public:
    /// Makes a context with a width x height framebuffer (pixels, 1..8192) and makes it current.
    /// Returns nullptr (with a logged warning) when no EGL display or GLES 3 context can be had.
    [[nodiscard]] static std::unique_ptr<OffscreenContext> Create(int width, int height);
    /// Starts opening the EGL display (loading the driver) on a thread of its own, so a context made
    /// later finds it open. Create waits for it; so does the end of the process.
    static void OpenDisplayAhead();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void MakeCurrent();
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// Changes the framebuffer size; the contents are lost.
    void Resize(int width, int height);
    /// GL name of the framebuffer to draw into.
    uint32_t Framebuffer() const { return m_framebuffer.Id(); }
    /// Waits until every GL command issued so far has finished (for timing).
    void Finish();
    /// GL_RENDERER of the context (e.g. "llvmpipe ...").
    std::string RendererName() const;

    /// The framebuffer as RGBA8, rows from the top of the image down (width * height * 4 bytes).
    std::vector<uint8_t> ReadPixels();
    /// Writes the framebuffer as a PNG; false (logged) when the file cannot be written.
    bool WritePng(const std::string& path);

private:
    OffscreenContext() = default;
    bool Init(int width, int height);
    void MakeFramebuffer();

    void* m_display = nullptr;
    void* m_context = nullptr;
    uint32_t m_id = 0;
    GlFramebuffer m_framebuffer;
    int m_width = 0;
    int m_height = 0;
};
