/*
 * Tracks a playback position in one clip and turns each step forward into a time span from which
 * the clip collects events.
 */
#include "platform/anim/ClipCursor.h"

#include "platform/anim/AnimationClip.h"

#include <algorithm>

ClipCursor::ClipCursor(std::shared_ptr<const AnimationClip> clip, double time)
    : m_clip(std::move(clip)), m_time(std::max(0.0, time)) {
    if (m_clip && !m_clip->IsLooping()) m_time = std::min(m_time, static_cast<double>(m_clip->Length()));
}

float ClipCursor::NormalizedTime() const {
    if (!m_clip || m_clip->Length() <= 0.0f) return 0.0f;
    return static_cast<float>(m_time / m_clip->Length());
}

bool ClipCursor::IsFinished() const {
    return m_clip && !m_clip->IsLooping() && m_time >= m_clip->Length();
}

void ClipCursor::Advance(float delta, std::vector<AnimationEvent>& events) {
    if (!m_clip) return;
    double from = m_time;
    double to = m_time + std::max(0.0f, delta);
    // Stopping exactly at the length is what makes IsFinished true: from 0.9 with delta 0.3, a 1
    // second clip goes to 1.0, or to 1.2 when it loops.
    if (!m_clip->IsLooping()) to = std::min(to, static_cast<double>(m_clip->Length()));
    m_clip->CollectEvents(from, to, m_eventsAtTimePending, events);
    m_eventsAtTimePending = false;
    m_time = to;
}

void ClipCursor::Sample(AnimationPose& pose) const {
    if (m_clip) m_clip->Sample(m_time, pose);
}
