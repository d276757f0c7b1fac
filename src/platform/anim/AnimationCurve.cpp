/*
 * Stores keys and evaluates the cubic between them. Keys enter through InsertSorted, which keeps
 * times ascending and distinct and refuses NaN times. Evaluate's binary search depends on that
 * order, and the divisions by a time difference in Evaluate and SmoothTangents depend on the times
 * being distinct. Evaluate first maps the time into the keyed range with WrapTime, then blends the
 * two surrounding keys.
 */
#include "platform/anim/AnimationCurve.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <string>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys)
        InsertSorted(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Negated so that a NaN time also ends up here instead of producing a NaN slope.
    if (!(t1 > t0)) {
        Log::Warning("Anim: linear curve needs t1 > t0 (got " + std::to_string(t0) + ", " +
                     std::to_string(t1) + ")");
        return AnimationCurve({Keyframe(t0, v0)});
    }
    // Both inner tangents equal the slope, which reduces the cubic to a line: from (0, 0) to (2,
    // 4) the slope is 2, and Evaluate(1) gives 0.5 + 2 - 0.5 = 2.
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (!(t1 > t0)) {
        Log::Warning("Anim: ease curve needs t1 > t0");
        return AnimationCurve({Keyframe(t0, v0)});
    }
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    // Falls back without a warning, since a single key reads as `value` at any time anyway.
    if (!(t1 > t0)) return AnimationCurve({Keyframe(t0, value)});
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

int AnimationCurve::InsertSorted(const Keyframe& key) {
    if (std::isnan(key.time)) {
        Log::Warning("Anim: curve key with a NaN time ignored");
        return -1;
    }
    // lower_bound finds the first key not earlier than the new one, so a key at the same time can
    // only be at `it`.
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != m_keys.end() && it->time == key.time) return -1;
    it = m_keys.insert(it, key);
    return static_cast<int>(it - m_keys.begin());
}

int AnimationCurve::AddKey(const Keyframe& key) {
    return InsertSorted(key);
}

// Only the new key's tangents are fitted; its neighbours keep theirs. A first key has no neighbour
// to take a slope from and is left as constructed.
int AnimationCurve::AddKey(float time, float value) {
    int index = InsertSorted(Keyframe(time, value));
    if (index >= 0 && m_keys.size() > 1) SmoothTangents(index);
    return index;
}

// The key is taken out before the new one goes in, so it may keep its own time. If the new time is
// NaN or belongs to another key, the old key is put back and -1 returned.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= KeyCount()) {
        Log::Warning("Anim: MoveKey index " + std::to_string(index) + " out of range");
        return -1;
    }
    Keyframe old = m_keys[index];
    m_keys.erase(m_keys.begin() + index);
    int placed = InsertSorted(key);
    if (placed < 0) InsertSorted(old);
    return placed;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= KeyCount()) {
        Log::Warning("Anim: RemoveKey index " + std::to_string(index) + " out of range");
        return;
    }
    m_keys.erase(m_keys.begin() + index);
}

Keyframe AnimationCurve::Key(int index) const {
    if (index < 0 || index >= KeyCount()) return {};
    return m_keys[index];
}

// Evaluate calls this with at least two keys, so `length` is above zero. Both sides measure from
// the first key, which keeps the loop phase the same before and after the range.
float AnimationCurve::WrapTime(float time) const {
    float start = StartTime();
    float end = EndTime();
    float length = end - start;
    if (time < start) {
        if (m_preWrap == CurveWrap::Loop) return start + Mathf::Repeat(time - start, length);
        if (m_preWrap == CurveWrap::PingPong) return start + Mathf::PingPong(time - start, length);
        return start;
    }
    if (time > end) {
        if (m_postWrap == CurveWrap::Loop) return start + Mathf::Repeat(time - start, length);
        if (m_postWrap == CurveWrap::PingPong) return start + Mathf::PingPong(time - start, length);
        return end;
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (m_keys.size() == 1) return m_keys.front().value;
    if (std::isnan(time)) time = StartTime();
    time = WrapTime(time);
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;

    // The time now lies strictly between the first and last key, so `upper` is neither begin nor
    // end and both neighbours exist.
    auto upper = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(upper - 1);
    const Keyframe& b = *upper;
    // Infinite tangents mean a step: hold the earlier value.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    // Tangents are in value per second; multiplying them by `dt` fits them to `s`, which runs from
    // 0 to 1 over the segment.
    float dt = b.time - a.time;
    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void AnimationCurve::SmoothTangents(int index) {
    int n = KeyCount();
    if (index < 0 || index >= n || n < 2) return;
    // An end key stands in for its own missing neighbour, giving the slope of its one segment. For
    // keys (0, 0), (1, 5), (2, 4) the middle slope is (4 - 0) / (2 - 0) = 2.
    const Keyframe& prev = m_keys[index > 0 ? index - 1 : index];
    const Keyframe& next = m_keys[index < n - 1 ? index + 1 : index];
    float slope = (next.value - prev.value) / (next.time - prev.time);
    m_keys[index].inTangent = slope;
    m_keys[index].outTangent = slope;
}

void AnimationCurve::SmoothInteriorTangents() {
    for (int i = 1; i + 1 < KeyCount(); ++i)
        SmoothTangents(i);
}
