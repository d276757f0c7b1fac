#pragma once

#include <cstdio>
#include <memory>
#include <string>

class Engine;
struct TraceEvent;

/// Writes every trace event of an engine to a file, one JSON object a line:
/// {"t":..,"gt":..,"frame":..,"ev":KIND, ...fields}. Lines are flushed as written, so a
/// killed run keeps its record. A line that cannot be written (a full disk) is logged once and
/// makes the trace incomplete.
class TraceWriter {
public:
    TraceWriter(Engine& engine, const std::string& path);
    /// Writes to standard output instead, each line after `prefix` (the browser's console).
    static std::unique_ptr<TraceWriter> ToStandardOutput(Engine& engine, std::string prefix);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    /// False when the file could not be opened (already logged).
    bool IsOpen() const { return m_file != nullptr; }
    /// Stops recording and closes the file. False when any line could not be written completely.
    bool Close();
    /// The line for `event` at the engine's current time, without the newline.
    static std::string Format(Engine& engine, const TraceEvent& event);

private:
    TraceWriter(Engine& engine, std::FILE* file, std::string prefix);
    void Listen();

    Engine& m_engine;
    void Failed(const std::string& why);

    std::FILE* m_file = nullptr;
    std::string m_path;
    bool m_ownsFile = true;
    std::string m_prefix;
    int m_listener = 0;
    bool m_failed = false;
};
