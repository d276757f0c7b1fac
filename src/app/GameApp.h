#pragma once

#include "app/CommandLine.h"
#include "app/WindowPlacement.h"

#include <memory>

class Engine;
class ScriptRunner;
class Window;

/// Runs the game for one command line: opens the store, the window (unless headless), the trace and
/// the script, loads the intro and steps frames until the game quits. Returns the process exit code
/// (0 ok, 1 start-up failure, 3 a script step failed, 4 the screenshot or the trace could not be written
/// completely). SIGINT and SIGTERM end the run as a quit does.
class GameApp {
public:
    explicit GameApp(CommandLine options);
    ~GameApp();
    int Run();

private:
    static void InstallCrashReporter();
    static bool FindFonts();
    /// Window, renderer output, sound device and the desktop input sources; false when no window opens.
    bool OpenPresentation(Engine& engine);
    void InstallNativeBridge(Engine& engine);
    void TakeScreenshotWhenDue(Engine& engine);
    void Loop(Engine& engine, ScriptRunner* script);
    /// The wait between windowed frames (0 for none) under the player's frame cap and vsync, which it also
    /// keeps the window in step with.
    double FrameSeconds(Engine& engine);

    CommandLine m_options;
    std::unique_ptr<Window> m_window;
    WindowPlacement m_placement;
    bool m_screenshotTaken = false;
    bool m_screenshotFailed = false;
    bool m_vsync = true;
};
