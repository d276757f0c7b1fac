#pragma once

/// One key of an AnimationCurve: a value at a time with the slopes (value per second) on either side.
/// An infinite tangent makes the segment on that side a step (the value holds until the next key).
struct Keyframe {
    float time = 0.0f; ///< Seconds.
    float value = 0.0f;
    float inTangent = 0.0f;  ///< Slope arriving from the previous key.
    float outTangent = 0.0f; ///< Slope leaving toward the next key.

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};
