#pragma once

#include "platform/scene/EngineSubsystem.h"

#include <string>
#include <vector>

class Engine;
class UiDrawList;

/// Short on-screen messages stacked at the bottom centre, newest lowest. A long toast stays 3.5 s, a short
/// one 2 s, of unscaled time (so they run while the game is paused), fading out over the last half
/// second. Drawn by UiSystem after everything else.
class ToastOverlay final : public EngineSubsystem {
public:
    static constexpr float kLongSeconds = 3.5f;
    static constexpr float kShortSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.5f;
    /// Older toasts go when more are shown.
    static constexpr size_t kMaxToasts = 4;

    struct Toast {
        std::string text;
        double shownAt = 0.0; ///< Unscaled seconds.
        float duration = 0.0f;
    };

    /// For the running engine (Engine::Current()).
    ToastOverlay();
    explicit ToastOverlay(Engine& engine);

    /// Shows `text` (UTF-8) and writes a "toast" trace event.
    void Show(const std::string& text, bool longDuration = false);
    /// Toasts on screen, oldest first.
    const std::vector<Toast>& Toasts() const { return m_toasts; }

    /// Drops the toasts whose time is up.
    void Update() override;
    /// Appends the toasts' quads (UiSystem, after the canvases and the GUI pass).
    void Populate(UiDrawList& out);

private:
    Engine& m_engine;
    std::vector<Toast> m_toasts;
};
