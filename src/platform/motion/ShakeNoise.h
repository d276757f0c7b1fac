#pragma once

#include <cstdint>

/// Smooth one-dimensional gradient noise for camera shake: continuous, zero at whole numbers, different
/// for each seed. Pure functions; any thread.
class ShakeNoise {
public:
    /// Noise at `x` in [-1, 1].
    static float Sample(float x, uint32_t seed);
};
