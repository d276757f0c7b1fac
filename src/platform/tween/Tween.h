#pragma once

#include "platform/tween/Easing.h"
#include "platform/tween/TweenNode.h"
#include "platform/tween/TweenValue.h"

/// A tween of up to four floats between a start and an end value through a getter and a setter.
/// Internal to the tween library: game code holds a TweenHandle.
class Tween final : public TweenNode {
public:
    /// `components` in [1, kTweenMaxComponents]; `duration` in seconds per loop, 0 or more.
    Tween(TweenValueGetter getter, TweenValueSetter setter, int components, const TweenValue& endValue,
          float duration, Ease ease);

    void SetEase(Ease ease) { m_ease = ease; }
    /// The end value becomes an offset from the start value. Set it before From and before play begins.
    void SetRelative(bool relative);
    /// Plays from the end value to the property's current value; the end value is applied at once.
    void From();
    /// Plays from `startValue` (applied at once) to the end value.
    void From(const TweenValue& startValue);

    /// Seconds the tween fills in a sequence: its delay plus all its loops.
    double TotalDuration() const { return Delay() + PlayLength(); }
    /// Seconds of play, delay excluded; endless loops count as one.
    double PlayLength() const { return m_duration * (m_loops < 0 ? 1 : m_loops); }

    // Driven by the sequence that owns it.
    /// Endless loops cannot sit on a timeline: they become one loop (warning).
    void ClampEndlessLoops();
    /// Play reaches this tween: reads the start value the first time, then fires OnStart.
    /// False if the tween is dead or its link is gone.
    bool NestedStart();
    /// Shows the value `playTime` seconds into play (clamped to the end); fires OnUpdate if asked.
    void NestedRender(double playTime, bool fireUpdate);
    void NestedComplete() { Fire(m_onComplete); }

protected:
    double LoopDuration() const override { return m_duration; }
    void Begin() override;
    bool PlayTo(double to) override;

private:
    void Apply(double playTime);
    void Set(const TweenValue& value);

    TweenValueGetter m_getter;
    TweenValueSetter m_setter;
    TweenValue m_start{};
    TweenValue m_end{};
    double m_duration;
    int m_components;
    Ease m_ease;
    bool m_relative = false;
    bool m_fromSet = false;
};
