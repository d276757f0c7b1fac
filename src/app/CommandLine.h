#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// The game's command-line options, taken as GNU tools take them: "--name value" or "--name=value", and
/// "--" ends the options (the game takes no other arguments).
struct CommandLine {
    bool headless = false;
    std::string tracePath;
    std::string scriptPath;
    std::string screenshotPath;
    double screenshotAt = 0.0;
    /// Unscaled seconds after which the game quits; negative for never.
    double quitAfter = -1.0;
    std::optional<uint32_t> seed;
    std::string dataDir;
    /// Level to start in straight away (1..9); 0 starts at the intro.
    int level = 0;
    bool windowed = false;
    bool fullscreen = false;
    int width = 0;
    int height = 0;
    /// A phone's defaults: Low quality on the first start.
    bool phone = false;
    /// Trace "frame_stats" every 60 frames: the frame step's mean and longest time, frames a second.
    bool frameStats = false;
    /// Every frame advances the game by exactly 1/60 s (as headless runs do), so scripts time the same
    /// on a slow machine; the browser build sets it for scripted runs.
    bool fixedStep = false;
    /// Headless frames keep a display's pace (60 a second) instead of running back to back, so their
    /// frame-step figures compare with a window's or the browser's.
    bool paced = false;
    /// Scenes' jobs run on the main thread instead of worker threads.
    bool loadOnMainThread = false;
    /// Every trace event also goes to standard output, each line prefixed "wickmaw-trace " (the browser's
    /// console; set by the browser build, not an option).
    bool consoleTrace = false;
    /// `--author SCENE OBJECT COMMAND`: run one authoring command headless, report and exit.
    std::string authorScene;
    std::string authorObject;
    std::string authorCommand;

    /// Empty when the line parsed; otherwise what was wrong with it.
    std::string error;
    bool showHelp = false;
    bool showVersion = false;
    /// Debug lines go to the log too.
    bool verbose = false;

    static CommandLine Parse(int argc, const char* const* argv);
    static const char* Usage();
};
