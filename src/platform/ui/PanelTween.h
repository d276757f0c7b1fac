#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenHandle.h"

#include <functional>

class CanvasGroup;

/// Opens and closes the panel it sits on: scales it up from `closedScale` and/or fades it in through a
/// CanvasGroup (added when missing), and back. The object is activated before opening and deactivated
/// once closed. Runs on unscaled time, so it works while the game is paused. An object that has never
/// been opened or closed counts as open while it is active.
class PanelTween final : public Behaviour {
public:
    /// Seconds for each open or close; 0 switches at once.
    float Duration() const { return m_duration; }
    void SetDuration(float seconds);
    bool UsesScale() const { return m_useScale; }
    /// Scale the panel between `closedScale` and 1 (on by default, 0.8).
    void SetScale(bool use, float closedScale = 0.8f);
    bool UsesFade() const { return m_useFade; }
    /// Fade the panel's CanvasGroup alpha between 0 and 1 (on by default).
    void SetFade(bool use) { m_useFade = use; }
    void SetEase(Ease ease) { m_ease = ease; }

    /// Activates the object (from the closed look when it was inactive) and plays to open. Nothing when
    /// already open or opening.
    void Open();
    /// Plays to closed, then deactivates the object. Nothing when already closed or closing.
    void Close();
    void Toggle();
    /// Open or opening.
    bool IsOpen() const;
    /// A transition is playing.
    bool IsAnimating() const;

    /// Called once a close has finished (after deactivation) or an open has finished.
    void SetOnClosed(std::function<void()> callback) { m_onClosed = std::move(callback); }
    void SetOnOpened(std::function<void()> callback) { m_onOpened = std::move(callback); }

private:
    void Animate(bool opening);
    void Finish(bool opening);
    void KillTweens();
    void ApplyLook(float scale, float alpha);
    CanvasGroup* Group();

    float m_duration = 0.25f;
    bool m_useScale = true;
    float m_closedScale = 0.8f;
    bool m_useFade = true;
    Ease m_ease = Ease::OutQuad;
    bool m_stateKnown = false;
    bool m_open = false;
    TweenHandle m_scaleTween;
    TweenHandle m_fadeTween;
    std::function<void()> m_onClosed;
    std::function<void()> m_onOpened;
};
