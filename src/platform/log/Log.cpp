/*
 * Writes each log line to the console, unless that is turned off, and then passes it to the
 * registered sinks in the order they were added. Sinks receive the level and the bare text; the
 * bracketed prefix is added for the console only.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
// Built on first use, so code that runs during static initialisation can already log or add a
// sink.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int g_nextSinkId = 1;
bool g_console = true;
} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    std::string line(text);
    if (g_console) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        std::fprintf(out, "[%s] %s\n", LogLevelName(level), line.c_str());
    }
    // A sink may add or remove sinks: walk a copy.
    auto sinks = Sinks();
    for (auto& entry : sinks) entry.sink(level, line);
}

int Log::AddSink(Sink sink) {
    int id = g_nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) { g_console = enabled; }
