/*
 * Turns playback seconds into channel values and fired events. Nothing here remembers a playback
 * position: the caller passes the times in, and hands the last `to` back as the next `from` so
 * that no event is missed or repeated. ClipTime and CollectEvents both rest on Length(), so when
 * no length was set, editing the latest-ending curve also moves the loop point.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/anim/AnimationPose.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace {
// A large step over a very short looping clip would otherwise fire the same events thousands of times.
constexpr int kMaxLoopsPerStep = 256;
} // namespace

AnimationClip::AnimationClip(std::string name, float length, bool looping)
    : m_name(std::move(name)), m_length(0.0f), m_looping(looping) {
    SetLength(length);
}

float AnimationClip::Length() const {
    if (m_length > 0.0f) return m_length;
    float end = 0.0f;
    for (const ClipBinding& b : m_bindings)
        end = std::max(end, b.curve.EndTime());
    return end;
}

// The negated comparison also catches NaN, which becomes 0 like a negative length.
void AnimationClip::SetLength(float seconds) {
    if (!(seconds >= 0.0f)) {
        Log::Warning("Anim: clip '" + m_name + "' length must not be negative; using the curves' length");
        seconds = 0.0f;
    }
    m_length = seconds;
}

void AnimationClip::SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve) {
    for (ClipBinding& b : m_bindings)
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    m_bindings.push_back({path, property, std::move(curve)});
}

// The pointer goes into m_bindings, so a later SetCurve may leave it dangling.
const AnimationCurve* AnimationClip::FindCurve(const std::string& path, AnimatedProperty property) const {
    for (const ClipBinding& b : m_bindings)
        if (b.path == path && b.property == property) return &b.curve;
    return nullptr;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    if (!(event.time >= 0.0f)) {
        Log::Warning("Anim: event '" + event.functionName + "' in clip '" + m_name +
                     "' before 0 s; moved to 0");
        event.time = 0.0f;
    }
    // upper_bound places an event after those with the same time, so equal times fire in the order
    // they were added.
    auto it = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    m_events.insert(it, std::move(event));
}

// A looping 2 s clip reads 1 s at playback time 5, and 0 at exactly 2.
float AnimationClip::ClipTime(double playbackTime) const {
    double length = Length();
    if (playbackTime <= 0.0 || length <= 0.0) return 0.0f;
    if (!m_looping) return static_cast<float>(std::min(playbackTime, length));
    return static_cast<float>(std::fmod(playbackTime, length));
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  std::vector<AnimationEvent>& out) const {
    if (m_events.empty() || to < from) return;
    double length = Length();
    auto passed = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    // A looping clip of length 0 also goes this way, which keeps the divisions below from dividing
    // by zero.
    if (!m_looping || length <= 0.0) {
        for (const AnimationEvent& e : m_events)
            if (e.time <= length && passed(e.time)) out.push_back(e);
        return;
    }
    // With length 2, a step from 1.5 to 4.5 covers loops 0 to 2: an event at 0.5 fires at 2.5 and
    // 4.5, while its first pass at 0.5 is rejected.
    double firstLoop = std::floor(from / length);
    double lastLoop = std::floor(to / length);
    // Drops the oldest loops, so the events nearest to `to` are kept.
    if (lastLoop - firstLoop > kMaxLoopsPerStep) firstLoop = lastLoop - kMaxLoopsPerStep;
    for (double loop = firstLoop; loop <= lastLoop; loop += 1.0)
        for (const AnimationEvent& e : m_events) {
            // An event at the very end of a looping clip belongs to that loop, not the next one's start.
            if (e.time > length) continue;
            if (passed(loop * length + e.time)) out.push_back(e);
        }
}

void AnimationClip::Sample(double playbackTime, AnimationPose& pose) const {
    float t = ClipTime(playbackTime);
    for (const ClipBinding& b : m_bindings)
        pose.Set(b.path, b.property, b.curve.Evaluate(t));
}
