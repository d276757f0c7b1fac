#pragma once

#include "platform/anim/AnimationEvent.h"

#include <memory>
#include <vector>

class AnimationClip;
class AnimationPose;

/// Playback position in one clip: seconds since play began (growing past the length when the clip
/// loops, held at the end when it does not) and the events passed on the way.
class ClipCursor {
public:
    ClipCursor() = default;
    /// Starts at `time` playback seconds; the first Advance also yields the events at `time`.
    explicit ClipCursor(std::shared_ptr<const AnimationClip> clip, double time = 0.0);

    const AnimationClip* Clip() const { return m_clip.get(); }
    const std::shared_ptr<const AnimationClip>& SharedClip() const { return m_clip; }
    /// Playback seconds since play began.
    double Time() const { return m_time; }
    /// Time over the clip length: 0.5 halfway through the first pass, 2.25 a quarter into the third loop
    /// of a looping clip. 0 for an empty clip.
    float NormalizedTime() const;
    /// A clip that does not loop has reached its end.
    bool IsFinished() const;

    /// Moves on by `delta` seconds (negative counts as 0) and appends the events passed.
    void Advance(float delta, std::vector<AnimationEvent>& events);
    /// Samples the clip at the current time into `pose`.
    void Sample(AnimationPose& pose) const;

private:
    std::shared_ptr<const AnimationClip> m_clip;
    double m_time = 0.0;
    bool m_eventsAtTimePending = true;
};
