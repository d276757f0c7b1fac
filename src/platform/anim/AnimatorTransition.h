#pragma once

#include "platform/anim/AnimatorCondition.h"

#include <string>
#include <vector>

/// An authored move between animator states.
struct AnimatorTransition {
    std::string from; ///< Source state; empty means any state.
    std::string to;   ///< Destination state.
    std::vector<AnimatorCondition> conditions;
    /// When set, the transition also waits until the source state's normalized time reaches exitTime
    /// (counted since the state was entered, so 1.0 is the end of the first pass). With no conditions
    /// it then fires by itself.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// Cross-fade in scaled seconds (times the animator speed); 0 switches at once.
    float duration = 0.0f;
    /// For any-state transitions: may fire while already in the destination state (restarting it).
    bool canTransitionToSelf = false;
};
