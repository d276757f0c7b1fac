#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error, Debug };

/// Text of a level as written in log lines and traces: "info", "warning", "error", "debug".
const char* LogLevelName(LogLevel level);

/// The platform log. Lines go to every registered sink (stdout by default); debug lines only while the log
/// is verbose. Main thread only.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    /// Dropped unless the log is verbose (--verbose).
    static void Debug(std::string_view text) {
        if (Verbose()) Write(LogLevel::Debug, text);
    }
    static bool Verbose();
    static void SetVerbose(bool verbose);
    /// The line as the console and the log file write it: "2027-01-03 01:55:12.345 [info] text", the time
    /// of day local, to the millisecond.
    static std::string Line(LogLevel level, std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Adds a sink; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Turns the built-in stdout sink on or off (tests turn it off).
    static void SetConsoleEnabled(bool enabled);
};
