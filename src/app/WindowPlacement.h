#pragma once

struct CommandLine;
class SettingsStore;
class Window;

/// The window's mode and windowed size from run to run, in the settings store ("Window.Fullscreen",
/// "Window.Width", "Window.Height"). The command line's --windowed, --fullscreen and --size win over what
/// is stored; what the player changes in the run (Alt+Enter, F11, dragging the window's edge) is stored.
class WindowPlacement {
public:
    static constexpr int kSmallestSide = 320;
    static constexpr int kLargestSide = 16384;

    /// Applies the stored mode and size the command line leaves open, then takes the window as it is as the
    /// starting point for Remember.
    void Restore(Window& window, const SettingsStore& store, const CommandLine& options);
    /// Stores the mode and size when they changed since Restore or the last change.
    void Remember(const Window& window, SettingsStore& store);

private:
    bool m_fullscreen = false;
    int m_width = 0;
    int m_height = 0;
};
