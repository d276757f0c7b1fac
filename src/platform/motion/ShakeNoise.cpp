#include "platform/motion/ShakeNoise.h"

#include <algorithm>
#include <cmath>

namespace {
uint32_t Hash(uint32_t v) {
    // Integer mix with good avalanche (the "lowbias32" constants).
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

/// Slope in [-1, 1] at lattice point i.
float Gradient(int32_t i, uint32_t seed) {
    uint32_t h = Hash(static_cast<uint32_t>(i) * 0x9E3779B1U ^ Hash(seed));
    return static_cast<float>(h & 0xFFFFU) / 32767.5f - 1.0f;
}
} // namespace

float ShakeNoise::Sample(float x, uint32_t seed) {
    if (!std::isfinite(x)) return 0.0f;
    float cell = std::floor(x);
    int32_t i = static_cast<int32_t>(cell);
    float f = x - cell;
    float u = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    float a = Gradient(i, seed) * f;
    float b = Gradient(i + 1, seed) * (f - 1.0f);
    // The raw value stays within [-0.5, 0.5].
    return std::clamp((a + (b - a) * u) * 2.0f, -1.0f, 1.0f);
}
