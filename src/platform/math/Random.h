#pragma once

#include "platform/math/RandomStream.h"

#include <cstdint>

/// The game's one random source. Every draw in game code goes through here so that a run replays
/// exactly for the same seed (the app seeds it from --seed or the clock). Seed 0 until InitState.
/// Main thread only.
class Random {
public:
    /// Restarts the shared sequence for seed.
    static void InitState(uint32_t seed) { Shared().InitState(seed); }
    /// Integer in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
    /// Float in [min, maxInclusive], both ends reachable.
    static float Range(float min, float maxInclusive) { return Shared().Range(min, maxInclusive); }
    /// Float in [0, 1], both ends reachable.
    static float Value() { return Shared().Value(); }
    static Vector2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Shared().OnUnitSphere(); }

    /// The stream behind the static calls, for code that takes a RandomStream&.
    static RandomStream& Shared();
};
