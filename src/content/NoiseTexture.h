#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Texture;

/// Grainy tileable greyscale textures (smooth value noise plus fine grain around white) for materials to
/// tint: sand, mud brick, stone.
class NoiseTexture {
public:
    /// A size x size texture (size >= 8). `amount` (0..1) is how far the noise darkens from white;
    /// `cells` is the number of smooth noise cells along a side. The same arguments give the same pixels.
    static std::shared_ptr<Texture> Make(const std::string& name, int size, uint32_t seed, float amount,
                                         int cells = 8);
};
