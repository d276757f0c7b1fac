#pragma once

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationEvent.h"

#include <string>
#include <vector>

class AnimationPose;

/// One curve of a clip: a transform channel of the object at `path` below the animated root
/// ("" is the root itself, "Arm/Hand" a grandchild).
struct ClipBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;
};

/// Authored motion: curves on transform channels of named child objects, and events at clip times.
/// Shared between players through std::shared_ptr; not changed while something plays it.
class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, float length = 0.0f, bool looping = false);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// Seconds. When none was set (0), the latest curve end time.
    float Length() const;
    /// Negative lengths are clamped to 0 with a warning; 0 means "from the curves".
    void SetLength(float seconds);
    bool IsLooping() const { return m_looping; }
    void SetLooping(bool looping) { m_looping = looping; }

    /// Sets the curve of (path, property), replacing an earlier one.
    void SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve);
    /// The curve of (path, property), or nullptr.
    const AnimationCurve* FindCurve(const std::string& path, AnimatedProperty property) const;
    const std::vector<ClipBinding>& Bindings() const { return m_bindings; }

    /// Keeps events sorted by time; negative times are clamped to 0 with a warning.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& Events() const { return m_events; }

    /// Clip time for `playbackTime` seconds since play began: wrapped when looping, clamped otherwise.
    float ClipTime(double playbackTime) const;
    /// Appends the events passed when playback moves from `from` to `to` (playback seconds, to >= from):
    /// those with from < time <= to, and those at `from` too when `includeFrom`. A looping clip yields its
    /// events once per loop passed.
    void CollectEvents(double from, double to, bool includeFrom, std::vector<AnimationEvent>& out) const;
    /// Writes every channel's value at `playbackTime` into `pose` (replacing earlier values).
    void Sample(double playbackTime, AnimationPose& pose) const;

private:
    std::string m_name;
    float m_length;
    bool m_looping;
    std::vector<ClipBinding> m_bindings;
    std::vector<AnimationEvent> m_events;
};
