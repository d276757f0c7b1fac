#pragma once

#include <cstdint>

/// A framebuffer of the current GL context with a colour texture and, optionally, a depth texture.
/// Not freed on destruction: the owner calls Free while its context is current.
struct RenderTarget {
    uint32_t fbo = 0;
    uint32_t color = 0;
    uint32_t depth = 0;
    int width = 0;
    int height = 0;

    void Free();
    /// (Re)creates at w x h pixels (at least 1 x 1); no-op when already that size. A depth texture with
    /// `depthCompare` filters the shadow test in hardware.
    void Ensure(int w, int h, bool withColor, bool withDepth, bool depthCompare);
};
