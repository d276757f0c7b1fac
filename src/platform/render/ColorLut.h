#pragma once

#include "platform/render/PostEffectSettings.h"

#include <cstdint>
#include <vector>

/// A colour look-up table laid out as a 2D strip: `size` slices of size x size side by side
/// (width size * size, height size). Slice index is blue, x in a slice is red, y is green.
class ColorLut {
public:
    static constexpr int kDefaultSize = 16;

    /// RGBA8 pixels of the strip (rows from y = 0 up) with the grading of `settings` baked in.
    static std::vector<uint8_t> Build(const PostEffectSettings& settings, int size = kDefaultSize);
    /// The graded value of one colour (components 0..1), as the table stores it.
    static void Grade(const PostEffectSettings& settings, float& r, float& g, float& b);
};
