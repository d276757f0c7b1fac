#pragma once

#include <string>

/// A named call at a clip time, delivered to the AnimationEventReceiver handlers of the animated object.
struct AnimationEvent {
    float time = 0.0f;           ///< Seconds into the clip.
    std::string functionName;    ///< Handler name the receiver looks up.
    std::string stringParameter; ///< Optional.
    float floatParameter = 0.0f; ///< Optional.
};
