#pragma once

#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>

class EngineObject;
class Tween;

/// Weak handle to a tween made by TweenManager::To. Safe to keep across frames: once the tween has
/// completed or been killed (or its manager is gone) the handle reads as inactive and every call on it
/// does nothing. Setters chain. Main thread only.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    /// Seconds before play begins (scaled time unless SetUpdate(true)). Only before play begins.
    TweenHandle& SetDelay(float seconds);
    /// `count` loops in all, -1 for endless; each loop lasts the tween's duration. Only before play begins.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Swaps the ends: the property jumps to the end value now and the tween plays back to the value the
    /// property had at this call (with SetRelative: from current + end value to current).
    TweenHandle& From();
    /// The property jumps to `startValue` now and the tween plays from there to the end value.
    TweenHandle& From(float startValue);
    TweenHandle& From(const TweenValue& startValue);
    /// The end value is an offset from the start value. Call before From and before play begins.
    TweenHandle& SetRelative(bool relative = true);
    /// When play begins, after the delay (inside a sequence: each time the sequence reaches the tween).
    TweenHandle& OnStart(std::function<void()> callback);
    /// After the value has been set, every update while playing.
    TweenHandle& OnUpdate(std::function<void()> callback);
    /// Once, when the last loop ends (inside a sequence: each time the sequence plays past its end).
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Kills the tween without callbacks once `object` is destroyed; also sets it as the target id.
    TweenHandle& SetLink(const EngineObject& object);
    /// Id for TweenManager::Kill(targetId); 0 for none.
    TweenHandle& SetTarget(uint64_t targetId);
    /// True: advance by the manager's unscaled delta (keeps playing while time scale is 0).
    TweenHandle& SetUpdate(bool unscaled);

    /// Stops the tween. With `complete`, it first jumps to its end value and fires OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end (the end of the current loop when endless), fires OnComplete, and ends the tween.
    void Complete();
    void Pause();
    void Play();

    /// Not yet completed or killed.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenManager;
    friend class SequenceHandle;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : m_tween(std::move(tween)) {}
    /// The tween while it is alive, else null.
    std::shared_ptr<Tween> Live() const;

    std::weak_ptr<Tween> m_tween;
};
