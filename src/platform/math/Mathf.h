#pragma once

#include <cmath>
#include <limits>

/// Scalar helpers shared by the math types and game code. Angles in degrees.
class Mathf {
public:
    static constexpr float kPi = 3.14159265358979323846f;
    static constexpr float kDeg2Rad = kPi / 180.0f;
    static constexpr float kRad2Deg = 180.0f / kPi;
    /// Smallest length the engine treats as non-zero: Normalized gives zero below it.
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    /// Like Lerp, but wraps through 360 along the shortest way.
    static float LerpAngle(float a, float b, float t);

    /// Moves current toward target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    /// Like MoveTowards for angles in degrees, along the shortest way.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// Critically damped spring toward target. currentVelocity is read and written (units per second);
    /// smoothTime is roughly the time to reach the target (s); deltaTime in seconds.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime, float maxSpeed = kInfinity);

    /// True when a and b differ by a relative 1e-6 (absolute 1e-7 near zero).
    static bool Approximately(float a, float b);

    /// Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// t wrapped into [0, length); 0 when length <= 0.
    static float Repeat(float t, float length);
    /// t bounced between 0 and length; 0 when length <= 0.
    static float PingPong(float t, float length);
    /// 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    /// Rounds halves away from zero.
    static int RoundToInt(float f) { return static_cast<int>(std::lround(f)); }
};
