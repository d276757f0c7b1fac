#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>

/// A seedable stream of random numbers (the PCG32 generator: 64-bit state, 32-bit output). The same seed
/// always gives the same sequence on every platform, which is what makes runs replayable. Game code uses
/// the shared stream through Random; own instances are for code that must not disturb it.
class RandomStream {
public:
    /// Seeded as InitState(seed).
    explicit RandomStream(uint32_t seed = 0) { InitState(seed); }
    /// Full PCG32 seeding: streams with different selectors are independent sequences.
    RandomStream(uint64_t seed, uint64_t streamSelector) { Seed(seed, streamSelector); }

    /// Restarts the sequence for seed.
    void InitState(uint32_t seed) { Seed(seed, kDefaultStream); }

    /// Next raw 32 bits.
    uint32_t NextUInt();
    /// Integer in [min, maxExclusive), uniform without modulo bias; min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    /// Float in [min, maxInclusive], both ends reachable. Either order of bounds works.
    float Range(float min, float maxInclusive);
    /// Float in [0, 1], both ends reachable.
    float Value() { return UnitFloat(NextUInt()); }
    /// Uniform point inside or on the unit circle.
    Vector2 InsideUnitCircle();
    /// Uniform point inside or on the unit sphere.
    Vector3 InsideUnitSphere();
    /// Uniform unit direction.
    Vector3 OnUnitSphere();

    /// Maps the top 24 bits of bits onto [0, 1] in equal steps: 0 gives 0, all ones give exactly 1.
    static float UnitFloat(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

private:
    /// Stream selector behind InitState; any fixed value would do.
    static constexpr uint64_t kDefaultStream = 0x5769636b6d6177ULL;

    void Seed(uint64_t seed, uint64_t streamSelector);

    uint64_t m_state = 0;
    uint64_t m_increment = 1;
};
