/*
 * Carries the window's mode and windowed size between runs. Restore applies stored values where
 * the command line is silent, then records the resulting window state; Remember compares the
 * window with that record and writes only what differs. Restore therefore has to run first.
 */
#include "app/WindowPlacement.h"

#include "app/CommandLine.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/window/Window.h"

namespace {
constexpr const char* kFullscreen = "Window.Fullscreen";
constexpr const char* kWidth = "Window.Width";
constexpr const char* kHeight = "Window.Height";

bool Usable(int side) { return side >= WindowPlacement::kSmallestSide && side <= WindowPlacement::kLargestSide; }
} // namespace

void WindowPlacement::Restore(Window& window, const SettingsStore& store, const CommandLine& options) {
    if (options.width == 0 && store.HasKey(kWidth) && store.HasKey(kHeight)) {
        const int width = store.GetInt(kWidth), height = store.GetInt(kHeight);
        // Both sides must lie within the limits, ends included: 320x16384 is applied, while
        // 319x900 is dropped whole.
        if (Usable(width) && Usable(height)) window.SetSize(width, height);
        else Log::Warning("Window: the stored size " + std::to_string(width) + "x" + std::to_string(height) +
                          " is no usable window; keeping " + std::to_string(window.WindowedWidth()) + "x" +
                          std::to_string(window.WindowedHeight()));
    }
    if (!options.windowed && !options.fullscreen && store.HasKey(kFullscreen))
        window.SetFullscreen(store.GetInt(kFullscreen) != 0);
    // Read back from the window, so a size or mode forced by the command line counts as the
    // starting point and is not stored unless it changes later.
    m_fullscreen = window.IsFullscreen();
    m_width = window.WindowedWidth();
    m_height = window.WindowedHeight();
}

void WindowPlacement::Remember(const Window& window, SettingsStore& store) {
    if (window.IsFullscreen() != m_fullscreen) {
        m_fullscreen = window.IsFullscreen();
        store.SetInt(kFullscreen, m_fullscreen ? 1 : 0);
    }
    // A change to one side stores both, since Restore ignores a width without a height.
    if (window.WindowedWidth() != m_width || window.WindowedHeight() != m_height) {
        m_width = window.WindowedWidth();
        m_height = window.WindowedHeight();
        store.SetInt(kWidth, m_width);
        store.SetInt(kHeight, m_height);
    }
}
