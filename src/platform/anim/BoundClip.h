#pragma once

#include "platform/anim/AnimatedProperty.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class AnimationClip;
class ClipCursor;
class Transform;

/// A clip's channels bound to the transforms below one root: the paths are looked up once, and again
/// only after the clip, the root or the hierarchy (a parent, a child, a name) changed. Writes what
/// sampling the clip into an AnimationPose and applying it would.
class BoundClip {
public:
    /// Writes the cursor's clip at its time below `root`; returns how many channels have no target.
    int Write(const ClipCursor& cursor, Transform& root);

private:
    struct Target {
        Transform* transform = nullptr;
        // The clip binding of each property, -1 when the clip does not animate it.
        std::array<int, kAnimatedPropertyCount> binding;
    };
    void Bind(const AnimationClip& clip, Transform& root);

    std::shared_ptr<const AnimationClip> m_clip;
    const Transform* m_root = nullptr;
    uint64_t m_hierarchyVersion = 0;
    std::vector<Target> m_targets;
    int m_missing = 0;
};
