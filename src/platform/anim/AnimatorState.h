#pragma once

#include <memory>
#include <string>

class AnimationClip;

/// A named state of an animator: the clip it plays and its playback speed multiplier.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
};
