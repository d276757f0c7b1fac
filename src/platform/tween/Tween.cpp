/*
 * Works out a tween's value for a moment of play and hands it to the setter. The start value is
 * settled once, by From or else by Begin, and the same step turns a relative end value into an
 * absolute one. PlayTo and NestedRender then both go through Apply, which checks the link before
 * it touches the property and kills the tween if the link is lost.
 */
#include "platform/tween/Tween.h"

#include "platform/log/Log.h"

#include <cmath>

// A negative or NaN duration becomes 0, which makes the tween jump straight to its final value.
Tween::Tween(TweenValueGetter getter, TweenValueSetter setter, int components, const TweenValue& endValue,
             float duration, Ease ease)
    : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(endValue),
      m_duration(duration > 0.0f ? duration : 0.0), m_components(components), m_ease(ease) {
    for (int i = m_components; i < kTweenMaxComponents; ++i)
        m_end[i] = 0.0f;
}

void Tween::SetRelative(bool relative) {
    if (m_started || m_fromSet) {
        Log::Warning("Tween: SetRelative must come before From and before play begins; ignored");
        return;
    }
    m_relative = relative;
}

void Tween::From() {
    if (m_started || m_fromSet) {
        Log::Warning("Tween: From must be set once, before play begins; ignored");
        return;
    }
    if (LinkLost()) {
        Kill();
        return;
    }
    const TweenValue current = m_getter();
    // The start is made from the end value, so it must be computed before the end is overwritten.
    // With a current value of 5 and an end of 3, play runs from 3 to 5, or from 8 to 5 when
    // relative.
    for (int i = 0; i < m_components; ++i)
        m_start[i] = m_relative ? current[i] + m_end[i] : m_end[i];
    for (int i = 0; i < m_components; ++i)
        m_end[i] = current[i];
    // Makes Begin keep these values; otherwise it would read the start again and, for a relative
    // tween, add it to the end.
    m_fromSet = true;
    Set(m_start);
}

void Tween::From(const TweenValue& startValue) {
    if (m_started || m_fromSet) {
        Log::Warning("Tween: From must be set once, before play begins; ignored");
        return;
    }
    if (LinkLost()) {
        Kill();
        return;
    }
    for (int i = 0; i < m_components; ++i) {
        m_start[i] = startValue[i];
        if (m_relative) m_end[i] += startValue[i];
    }
    m_fromSet = true;
    Set(m_start);
}

void Tween::ClampEndlessLoops() {
    if (m_loops >= 0) return;
    Log::Warning("Tween: endless loops cannot be part of a sequence; the tween plays once");
    m_loops = 1;
}

// Begin kills the tween if the link is lost and OnStart may end it too, hence the repeated checks.
// The start value is read once, but OnStart fires on every call that gets this far.
bool Tween::NestedStart() {
    if (!IsActive()) return false;
    if (LinkLost()) {
        Kill();
        return false;
    }
    if (!m_started) {
        m_started = true;
        Begin();
        if (!IsActive()) return false;
    }
    Fire(m_onStart);
    return IsActive();
}

void Tween::NestedRender(double playTime, bool fireUpdate) {
    if (!IsActive()) return;
    Apply(playTime);
    if (fireUpdate && IsActive()) Fire(m_onUpdate);
}

void Tween::Begin() {
    if (m_fromSet) return;
    if (LinkLost()) {
        Kill();
        return;
    }
    m_start = m_getter();
    for (int i = m_components; i < kTweenMaxComponents; ++i)
        m_start[i] = 0.0f;
    if (m_relative) {
        for (int i = 0; i < m_components; ++i)
            m_end[i] += m_start[i];
    }
}

bool Tween::PlayTo(double to) {
    m_elapsed = to;
    // A zero-length tween ends on its first update, whatever its loops.
    const bool ended = m_duration <= 0.0 || (m_loops >= 0 && to >= m_duration * m_loops);
    Apply(to);
    return ended;
}

void Tween::Apply(double playTime) {
    if (LinkLost()) {
        Kill();
        return;
    }
    const bool endless = m_loops < 0;
    if (m_duration <= 0.0 || (!endless && playTime >= m_duration * m_loops)) {
        // An even number of yoyo loops swings back to the start.
        const bool backAtStart = m_loopType == LoopType::Yoyo && !endless && m_loops % 2 == 0;
        Set(backAtStart ? m_start : m_end);
        return;
    }
    const double loop = std::floor(playTime / m_duration);
    double t = (playTime - loop * m_duration) / m_duration;
    // With a duration of 2 and a playTime of 3.5, loop is 1 and t is 0.75, which Yoyo mirrors to
    // 0.25.
    if (m_loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) t = 1.0 - t;
    const float eased = Easing::Evaluate(m_ease, static_cast<float>(t));
    TweenValue value{};
    for (int i = 0; i < m_components; ++i)
        value[i] = std::lerp(m_start[i], m_end[i], eased);
    Set(value);
}

void Tween::Set(const TweenValue& value) {
    if (m_setter) m_setter(value);
}
