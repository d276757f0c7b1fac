#pragma once

#include <array>
#include <functional>

/// Most floats a single tween drives: enough for a vector, a colour or a quaternion.
constexpr int kTweenMaxComponents = 4;

/// Values of a multi-float tween. Only the tween's first `components` entries are used; the rest are 0.
using TweenValue = std::array<float, kTweenMaxComponents>;
/// Reads the property's current value.
using TweenValueGetter = std::function<TweenValue()>;
/// Writes an interpolated value to the property.
using TweenValueSetter = std::function<void(const TweenValue&)>;
