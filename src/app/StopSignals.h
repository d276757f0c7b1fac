#pragma once

/// SIGINT and SIGTERM ask the game to stop, whatever phase it is in: the handler only raises a flag, and
/// without SA_RESTART a blocking call under way returns early, so the start goes on to the loop, which
/// quits at its first frame (saving as a quit does).
class StopSignals {
public:
    static void Install();
    static bool Requested();
};
