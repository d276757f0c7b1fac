#pragma once

#include "platform/anim/AnimatedProperty.h"

#include <string>
#include <vector>

class Transform;

/// Sampled channel values of one or more clips, ready to blend and to write onto a hierarchy.
class AnimationPose {
public:
    struct Channel {
        std::string path;
        AnimatedProperty property;
        float value;
    };

    void Clear() { m_channels.clear(); }
    bool Empty() const { return m_channels.empty(); }
    /// Sets (path, property), adding the channel when new.
    void Set(const std::string& path, AnimatedProperty property, float value);
    /// Writes `*value` and returns true when the channel is present.
    bool TryGet(const std::string& path, AnimatedProperty property, float* value) const;
    const std::vector<Channel>& Channels() const { return m_channels; }

    /// `from` weighted 1 - weight plus `to` weighted `weight` (clamped to [0, 1]). A channel only one side
    /// has blends with the target's current value below `root` (Euler channels then take the short way).
    static AnimationPose Blend(const AnimationPose& from, const AnimationPose& to, float weight,
                               const Transform& root);

    /// Writes the channels onto the transforms below `root`; returns how many channels had no target.
    int Apply(Transform& root) const;

    /// Writes the channels of one target: `values[p]` where `present[p]` (indexed by AnimatedProperty). A
    /// rotation with all three angles present is set whole, else merged into the current angles.
    static void WriteTarget(Transform& target, const float* values, const bool* present);

    /// The current value of `property` on `target`.
    static float Read(const Transform& target, AnimatedProperty property);
    /// `path` below `root` ("" is root itself), or nullptr.
    static Transform* Resolve(const Transform& root, const std::string& path);

private:
    std::vector<Channel> m_channels;
};
