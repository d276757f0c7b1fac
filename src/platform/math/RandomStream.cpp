/*
 * Turns a 64-bit state into uniform integers, floats and points. Every draw goes through NextUInt,
 * which advances the state, so adding or removing a draw changes what later calls on the same
 * stream return.
 */
#include "platform/math/RandomStream.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

void RandomStream::Seed(uint64_t seed, uint64_t streamSelector) {
    m_state = 0;
    // The low bit is forced to 1 because only an odd increment lets the state visit all 2^64
    // values.
    m_increment = (streamSelector << 1u) | 1u;
    NextUInt();
    m_state += seed;
    NextUInt();
}

uint32_t RandomStream::NextUInt() {
    const uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_increment;
    const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rotation = static_cast<uint32_t>(old >> 59u);
    // Rotates right by the top five state bits. The mask turns a left shift of 32, undefined for
    // rotation 0, into 0.
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits because a span such as INT_MIN to INT_MAX overflows int.
    const uint32_t bound = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Draws below the threshold would make the low values more likely; redraw them.
    const uint32_t threshold = (0u - bound) % bound;
    // For bound 6 the threshold is 4: draws 0 to 3 are rejected and the remaining count divides
    // evenly by 6.
    for (;;) {
        const uint32_t r = NextUInt();
        if (r >= threshold) return static_cast<int>(static_cast<int64_t>(min) + r % bound);
    }
}

float RandomStream::Range(float min, float maxInclusive) {
    const float value = min + (maxInclusive - min) * Value();
    // Rounding of the blend can step a hair past the far bound.
    return std::clamp(value, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

Vector2 RandomStream::InsideUnitCircle() {
    // Rejection sampling keeps about 79% of the points, so the number of draws varies per call.
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomStream::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomStream::OnUnitSphere() {
    // Uniform height and longitude give a uniform point on the sphere (Archimedes).
    const float z = Range(-1.0f, 1.0f);
    const float longitude = Value() * 2.0f * Mathf::kPi;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(longitude), ring * std::sin(longitude), z};
}
