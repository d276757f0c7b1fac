#pragma once

#include "platform/tween/Easing.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TweenNode;

/// Owns and plays every tween and sequence of one engine. Its TweenSystem calls Update once per frame in
/// the engine's update phase. Anything created since the last Update begins on the next one and is advanced
/// by that frame's whole delta. Callbacks may create or kill tweens (themselves, others, all) during Update:
/// new ones wait for the next Update, killed ones never run again. Main thread only.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Tweens a float from its value when play begins (read through `getter`) to `endValue` over
    /// `duration` seconds per loop. Without a getter or setter it warns and returns an empty handle.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                   float duration);
    /// The same on `components` floats (1 to kTweenMaxComponents), each lerped on its own; the base of the
    /// vector, colour, rotation and scale tweens.
    TweenHandle To(TweenValueGetter getter, TweenValueSetter setter, int components,
                   const TweenValue& endValue, float duration);
    /// A new, empty sequence. Add its entries now: it starts playing on the next Update.
    SequenceHandle Sequence();

    /// Advances everything by `scaledDeltaTime` seconds (tweens set to unscaled get `unscaledDeltaTime`).
    void Update(float scaledDeltaTime, float unscaledDeltaTime);
    /// Same, with one delta for both kinds.
    void Update(float scaledDeltaTime) { Update(scaledDeltaTime, scaledDeltaTime); }

    /// Kills every tween and sequence; with `complete` each first jumps to its end and fires OnComplete.
    void KillAll(bool complete = false);
    /// Kills the tweens and sequences whose target id (SetTarget, SetLink) is `targetId`. Tweens inside a
    /// sequence go only with their sequence. Returns how many were killed; 0 matches nothing.
    int Kill(uint64_t targetId, bool complete = false);
    /// Live top-level tweens and sequences (a sequence counts once, whatever it holds).
    int TweenCount() const;

    /// Ease of tweens created from now on (OutQuad unless changed).
    void SetDefaultEase(Ease ease) { m_defaultEase = ease; }
    Ease DefaultEase() const { return m_defaultEase; }

private:
    /// Live top-level nodes, created since the last Update or not.
    std::vector<std::shared_ptr<TweenNode>> TopLevelSnapshot() const;

    std::vector<std::shared_ptr<TweenNode>> m_nodes;   ///< Taken up; walked by Update.
    std::vector<std::shared_ptr<TweenNode>> m_pending; ///< Created since the last Update.
    Ease m_defaultEase = Ease::OutQuad;
    bool m_updating = false;
};
