#pragma once

#include "app/CommandLine.h"

/// Runs the game for one command line: opens the store, the trace and the script, loads the
/// intro and steps frames until the game quits. Returns the process exit code
/// (0 ok, 1 start-up failure, 3 a script step failed).
class GameApp {
public:
    explicit GameApp(CommandLine options) : m_options(std::move(options)) {}
    int Run();

private:
    CommandLine m_options;
};
