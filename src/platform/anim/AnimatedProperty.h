#pragma once

/// A transform channel a clip can animate, in the target's local space (Euler angles in degrees).
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
};

inline constexpr int kAnimatedPropertyCount = 9;
static_assert(static_cast<int>(AnimatedProperty::LocalScaleZ) + 1 == kAnimatedPropertyCount);
