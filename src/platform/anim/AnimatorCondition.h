#pragma once

#include <string>

enum class AnimatorConditionMode {
    If,      ///< The trigger is set, or the bool is true.
    IfNot,   ///< The bool is false (or was never set).
    Greater, ///< The float is above the threshold.
    Less,    ///< The float is below the threshold.
};

/// One test on an animator parameter; a transition fires when all of its conditions hold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f; ///< For Greater and Less.
};
