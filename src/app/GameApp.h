#pragma once

#include "app/CommandLine.h"
#include "app/WindowPlacement.h"
#include "app/FrameStats.h"
#include "app/StartupTimes.h"
#include "platform/input/DesktopInput.h"

#include <chrono>
#include <memory>

class Engine;
class LogFile;
class ScriptRunner;
class TraceWriter;
class Window;
class WindowInputPump;

/// Runs the game for one command line: opens the store, the window (unless headless), the trace and
/// the script, loads the intro and steps frames until the game quits. Returns the process exit code
/// (0 ok, 1 start-up failure, 3 a script step failed, 4 the screenshot or the trace could not be written
/// completely). SIGINT and SIGTERM end the run as a quit does.
class GameApp {
public:
    explicit GameApp(CommandLine options);
    ~GameApp();
    /// Start, frames at the player's pace until the game quits, Finish.
    int Run();

    /// Opens everything and loads the first scene; false when the start failed (the reason is on stderr).
    bool Start();
    /// One frame: input, the script, the engine's step, the picture shown. False once the game has quit.
    bool Frame();
    /// Ends the run (the script's verdict, the "quit" event) and returns the exit code.
    int Finish();

    Engine& GetEngine() { return *m_engine; }
    WindowInputPump* Pump() { return m_pump.get(); }

private:
    static void InstallCrashReporter();
    /// Window, renderer output, sound device and the desktop input sources; false when no window opens.
    bool OpenPresentation(Engine& engine);
    void InstallNativeBridge(Engine& engine);
    void TakeScreenshotWhenDue(Engine& engine);
    void AddInputSources(Engine& engine);
    void RemoveInputSources(Engine& engine);
    /// Sleeps until the next frame is due, `seconds` after the last one (no wait for 0).
    void Pace(double seconds);
    /// The wait between windowed frames (0 for none) under the player's frame cap and vsync, which it also
    /// keeps the window in step with.
    double FrameSeconds(Engine& engine);

    CommandLine m_options;
    std::unique_ptr<LogFile> m_logFile;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<TraceWriter> m_trace;
    std::unique_ptr<TraceWriter> m_consoleTrace;
    int m_logSink = -1;
    std::unique_ptr<ScriptRunner> m_script;
    std::unique_ptr<Window> m_window;
    WindowPlacement m_placement;
    DesktopInput m_desktop;
    std::unique_ptr<WindowInputPump> m_pump;
    StartupTimes m_startup;
    FrameStats m_frameStats;
    std::chrono::steady_clock::time_point m_nextFrame;
    bool m_screenshotTaken = false;
    bool m_screenshotFailed = false;
    bool m_vsync = true;
};
