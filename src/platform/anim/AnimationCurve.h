#pragma once

#include "platform/anim/CurveWrap.h"
#include "platform/anim/Keyframe.h"

#include <vector>

/// A float over time: keys sorted by time, cubic Hermite segments between them (from each key's out
/// tangent to the next key's in tangent). Outside the keyed range the wrap modes apply (clamp by default).
/// An empty curve reads 0; a single key reads its value everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; two keys at the same time keep the first.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Straight line from (t0, v0) to (t1, v1). With t1 <= t0 it warns and holds v0 at t0.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// S-shaped ease from (t0, v0) to (t1, v1) (flat tangents at both ends).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    /// Inserts a key in time order; returns its index, or -1 (and changes nothing) when a key already
    /// sits at that time.
    int AddKey(const Keyframe& key);
    /// Inserts a key whose tangents follow its neighbours (smooth); -1 as above.
    int AddKey(float time, float value);
    /// Replaces the key at `index` (re-sorted); returns its new index, -1 for a bad index.
    int MoveKey(int index, const Keyframe& key);
    /// Out-of-range indices are ignored with a warning.
    void RemoveKey(int index);

    int KeyCount() const { return static_cast<int>(m_keys.size()); }
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    /// Key by index; an out-of-range index gives a zero key.
    Keyframe Key(int index) const;

    /// Value at `time` seconds. NaN reads as the first key's time.
    float Evaluate(float time) const;

    /// Gives key `index` the slope through its two neighbours (Catmull-Rom); an end key gets the slope of
    /// its one segment. Bad indices are ignored.
    void SmoothTangents(int index);
    /// SmoothTangents on every interior key; end keys keep their tangents.
    void SmoothInteriorTangents();

    CurveWrap PreWrap() const { return m_preWrap; }
    void SetPreWrap(CurveWrap wrap) { m_preWrap = wrap; }
    CurveWrap PostWrap() const { return m_postWrap; }
    void SetPostWrap(CurveWrap wrap) { m_postWrap = wrap; }

    /// Time of the first / last key (0 when empty).
    float StartTime() const { return m_keys.empty() ? 0.0f : m_keys.front().time; }
    float EndTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

private:
    float WrapTime(float time) const;
    int InsertSorted(const Keyframe& key);

    std::vector<Keyframe> m_keys;
    CurveWrap m_preWrap = CurveWrap::Clamp;
    CurveWrap m_postWrap = CurveWrap::Clamp;
};
