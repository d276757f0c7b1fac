/*
 * Keeps a short list of timed messages, oldest first, and draws them as a stack growing upward
 * from near the bottom of the screen. Show stamps each message with the unscaled clock, Update
 * removes the expired ones, and Populate works out fade and position on every call, so no layout
 * is stored.
 */
#include "platform/ui/ToastOverlay.h"

#include "platform/scene/Engine.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

ToastOverlay::ToastOverlay() : ToastOverlay(Engine::Current()) {}

ToastOverlay::ToastOverlay(Engine& engine) : m_engine(engine) {
    // UiSystem draws the toasts; make sure there is one.
    engine.Subsystems().Get<UiSystem>(engine);
}

void ToastOverlay::Show(const std::string& text, bool longDuration) {
    m_toasts.push_back({text, m_engine.Time().UnscaledTime(), longDuration ? kLongSeconds : kShortSeconds});
    // Each call adds one toast, so dropping the front one is enough to hold the limit.
    if (m_toasts.size() > kMaxToasts) m_toasts.erase(m_toasts.begin());
    m_engine.Trace().Emit("toast", {{"text", text}});
}

void ToastOverlay::Update() {
    double now = m_engine.Time().UnscaledTime();
    std::erase_if(m_toasts, [now](const Toast& t) { return now - t.shownAt >= t.duration; });
}

void ToastOverlay::Populate(UiDrawList& out) {
    if (m_toasts.empty()) return;
    float screenW = static_cast<float>(m_engine.ScreenWidth());
    float screenH = static_cast<float>(m_engine.ScreenHeight());
    // Text height follows the screen: 1080 px gives 37.8, rounded to 38.
    int pixels = std::clamp(static_cast<int>(std::lround(screenH * 0.035f)), 12, 64);
    Font* font = m_engine.Subsystems().Get<FontLibrary>().Get(FontStyle::Regular, pixels);
    if (!font) return;
    float padX = std::round(pixels * 0.8f);
    float padY = std::round(pixels * 0.4f);
    float gap = std::round(pixels * 0.3f);
    float maxTextWidth = screenW * 0.8f - 2.0f * padX;
    float bottom = std::round(screenH * 0.9f);
    double now = m_engine.Time().UnscaledTime();
    // Newest first: each box sits on `bottom`, then moves it up past itself and the gap for the
    // next older one.
    for (auto it = m_toasts.rbegin(); it != m_toasts.rend(); ++it) {
        float remaining = static_cast<float>(it->duration - (now - it->shownAt));
        // Opaque until half a second is left, then linear: 0.25 s gives 0.5. The clamp also covers
        // a toast that has expired but not yet been removed by Update.
        float fade = std::clamp(remaining / kFadeSeconds, 0.0f, 1.0f);
        Vector2 size = TextLayout::Measure(font, it->text, true, maxTextWidth);
        Rect box(std::round((screenW - size.x) * 0.5f - padX), bottom - size.y - 2.0f * padY,
                 size.x + 2.0f * padX, size.y + 2.0f * padY);
        out.AddRect(box, Color(0.1f, 0.1f, 0.1f, 0.8f * fade));
        // A pixel of slack so the wrap below breaks where the measurement did.
        Rect inner(box.x + padX - 0.5f, box.y + padY, size.x + 1.0f, size.y);
        TextLayout::Emit(font, it->text, inner, TextAnchor::UpperCenter, true, Color(1, 1, 1, fade), out);
        bottom = box.y - gap;
    }
}
