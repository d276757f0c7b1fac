#pragma once

#include "platform/log/Log.h"

#include <string>
#include <utility>
#include <vector>

/// Log lines a worker thread writes while it holds one, kept for the main thread to write later
/// (the log and its sinks are the main thread's). One thread fills it at a time.
class LogCapture {
public:
    /// Lines written on this thread go into `capture` until the scope ends.
    class Scope {
    public:
        explicit Scope(LogCapture& capture);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LogCapture* m_previous;
    };

    /// Writes the kept lines to the log, in order, and forgets them (main thread).
    void Replay();

    /// The capture of the calling thread, or nullptr (Log::Write asks it).
    static LogCapture* OnThisThread();
    void Keep(LogLevel level, std::string text) { m_lines.emplace_back(level, std::move(text)); }

private:
    std::vector<std::pair<LogLevel, std::string>> m_lines;
};
