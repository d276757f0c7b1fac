#pragma once

#include <cstdint>
#include <vector>

/// The smaller levels of an RGBA8 image's mipmap chain, made on the CPU with a 2x2 box filter (an odd
/// edge repeats its last row or column), down to 1x1. A plain function of the pixels: any thread.
class MipChain {
public:
    struct Level {
        int width = 1;
        int height = 1;
        std::vector<uint8_t> rgba;
    };

    /// Every level below `width` x `height`, largest first; empty for a 1x1 image.
    static std::vector<Level> Below(int width, int height, const std::vector<uint8_t>& rgba);
    /// One level down from `width` x `height`.
    static Level Halve(int width, int height, const uint8_t* rgba);
};
