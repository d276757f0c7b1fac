/*
 * Builds a mipmap chain on the CPU by averaging 2x2 blocks of pixels. Below feeds each level it
 * makes back into Halve until both sides are 1, so a 4x2 image yields 2x1 and then 1x1.
 */
#include "platform/render/MipChain.h"

#include <algorithm>

MipChain::Level MipChain::Halve(int width, int height, const uint8_t* rgba) {
    Level out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < out.height; ++y) {
        // The clamps matter once a side has shrunk to 1: with height 1 both rows are row 0, so the
        // average runs along the other axis alone.
        const uint8_t* top = rgba + size_t(std::min(2 * y, height - 1)) * row;
        const uint8_t* bottom = rgba + size_t(std::min(2 * y + 1, height - 1)) * row;
        uint8_t* dst = &out.rgba[size_t(y) * size_t(out.width) * 4];
        for (int x = 0; x < out.width; ++x) {
            const size_t left = size_t(std::min(2 * x, width - 1)) * 4;
            const size_t right = size_t(std::min(2 * x + 1, width - 1)) * 4;
            for (int c = 0; c < 4; ++c) {
                const unsigned sum = top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c];
                // Adding 2 rounds to nearest: 10, 10, 11, 11 sum to 42 and give 11, not 10. Four
                // 255s give 1022 / 4 = 255, so the byte cannot overflow.
                dst[size_t(x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return out;
}

std::vector<MipChain::Level> MipChain::Below(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<Level> levels;
    const uint8_t* pixels = rgba.data();
    while (width > 1 || height > 1) {
        // Halve has finished reading `pixels` before push_back can move the levels; the pointer is
        // then taken afresh from the new last level.
        levels.push_back(Halve(width, height, pixels));
        width = levels.back().width;
        height = levels.back().height;
        pixels = levels.back().rgba.data();
    }
    return levels;
}
