/*
 * Sends each log line to the console and the registered sinks, unless the calling thread has a
 * LogCapture, which then keeps the line for a later replay. The sink list and flags have no lock,
 * so a worker thread needs a capture before it logs.
 */
#include "platform/log/Log.h"
#include "platform/log/LogCapture.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
// Built on first use, so a sink can be added during static initialisation.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int g_nextSinkId = 1;
bool g_console = true;
bool g_verbose = false;
} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Debug: return "debug";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    std::string line(text);
    if (LogCapture* capture = LogCapture::OnThisThread()) {
        capture->Keep(level, std::move(line));
        return;
    }
    if (g_console) {
        // Only Info goes to stdout; the other levels go to stderr.
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        std::fprintf(out, "%s\n", Line(level, line).c_str());
    }
    // A sink may add or remove sinks: walk a copy.
    auto sinks = Sinks();
    // A sink removed during this walk still gets the current line.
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

bool Log::Verbose() { return g_verbose; }

void Log::SetVerbose(bool verbose) { g_verbose = verbose; }

std::string Log::Line(LogLevel level, std::string_view text) {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The part within the second: 12345 ms since the epoch gives 345.
    const long millis = long(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[40];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    char line[64];
    std::snprintf(line, sizeof line, "%s.%03ld [%s] ", stamp, millis, LogLevelName(level));
    // The text is joined outside the fixed buffer, so long lines are not cut.
    return line + std::string(text);
}
