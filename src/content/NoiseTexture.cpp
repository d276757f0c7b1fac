/*
 * Paints a grey noise texture by blending a coarse grid of random values and adding fine grain per
 * texel. The stream is drawn in a fixed order, grid first and then texels row by row, so equal
 * arguments give equal pixels.
 */
#include "content/NoiseTexture.h"

#include "platform/math/Mathf.h"
#include "platform/math/RandomStream.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

std::shared_ptr<Texture> NoiseTexture::Make(const std::string& name, int size, uint32_t seed, float amount,
                                            int cells) {
    size = std::max(size, 8);
    // At least one cell, because `at` takes a modulo by it.
    cells = std::clamp(cells, 1, size);
    amount = Mathf::Clamp01(amount);
    RandomStream random(seed);
    std::vector<float> coarse(size_t(cells) * cells);
    for (float& v : coarse)
        v = random.Value();
    // Wrapping makes the right and bottom edges blend into the opposite ones, so the coarse
    // pattern tiles.
    auto at = [&](int x, int y) { return coarse[size_t(y % cells) * cells + size_t(x % cells)]; };
    // Flattens the blend at grid points, which hides creases between cells.
    auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // With size 256 and 8 cells, x = 48 gives fx = 1.5: halfway between columns 1 and 2.
            const float fx = float(x) * cells / size, fy = float(y) * cells / size;
            const int x0 = int(fx), y0 = int(fy);
            const float tx = smooth(fx - x0), ty = smooth(fy - y0);
            const float c = (at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) +
                            (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty;
            // The weights add up to 1, so an amount of 0.2 keeps v between 0.8 and 1.
            const float v = 1.0f - amount + amount * (0.7f * c + 0.3f * random.Value());
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = uint8_t(std::lround(255.0f * v));
            p[3] = 255;
        }
    return std::make_shared<Texture>(name, size, size, std::move(rgba));
}
