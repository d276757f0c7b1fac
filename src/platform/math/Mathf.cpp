/*
 * Implements the scalar helpers that need more than one expression. The angle functions rest on
 * DeltaAngle, which rests on Repeat, so wrapping behaviour is decided in those two.
 */
#include "platform/math/Mathf.h"

#include <algorithm>

float Mathf::InverseLerp(float a, float b, float value) {
    // Avoids dividing zero by zero; a reversed range still works, as a = 10, b = 0, value = 2.5
    // gives 0.75.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aiming at current + delta keeps the short way: 350 toward 10 by 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    // Closed form of a critically damped spring, approximated by a Pade expansion of exp(-omega * dt).
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Limiting the distance limits the speed: maxSpeed 10 with smoothTime 0.5 lets the spring see
    // at most 5 units.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float result = clampedTarget + (change + temp) * decay;

    // Never overshoot the original target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        currentVelocity = (result - target) / deltaTime;
    }
    return result;
}

bool Mathf::Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= std::max(1e-6f * scale, 1e-7f);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 Repeat gives 340, which becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Repeat(float t, float length) {
    // The negated test also catches a NaN length.
    if (!(length > 0.0f)) return 0.0f;
    // floor rounds down, so -30 with length 360 becomes 330.
    const float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length for tiny negative t.
    return r >= length || r < 0.0f ? 0.0f : r;
}

float Mathf::PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = Repeat(t, length * 2.0f);
    // With length 3, t = 5 folds back to 3 - |5 - 3| = 1.
    return length - std::fabs(r - length);
}
