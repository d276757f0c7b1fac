/*
 * Turns each trace event of an engine into a line of JSON and writes it to a file or to standard
 * output. Both constructors end in Listen, which registers the callback that formats, writes and
 * flushes; Close unregisters it and reports whether every write succeeded. The first failure sets
 * a flag that is never reset, and that flag decides the result of Close.
 */
#include "app/TraceWriter.h"

#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace {
JsonValue ToJson(const TraceValue& value) {
    struct Visitor {
        JsonValue operator()(bool v) const { return JsonValue(v); }
        JsonValue operator()(int64_t v) const { return JsonValue(v); }
        JsonValue operator()(double v) const { return JsonValue(v); }
        JsonValue operator()(const std::string& v) const { return JsonValue(v); }
        JsonValue operator()(const std::vector<double>& v) const {
            JsonValue array = JsonValue::Array();
            for (double d : v) array.Push(JsonValue(d));
            return array;
        }
    };
    return std::visit(Visitor{}, value);
}

// Times to the microsecond keep lines short and diffs stable.
double Round6(double v) { return std::round(v * 1e6) / 1e6; }
} // namespace

TraceWriter::TraceWriter(Engine& engine, const std::string& path) : m_engine(engine) {
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        Log::Error("Trace: cannot write " + path);
        return;
    }
    m_path = path;
    // Reached only with an open file, so the callback can use m_file without a null check.
    Listen();
}

// With m_ownsFile false, Close detaches from the stream but leaves it open for the rest of the
// process.
TraceWriter::TraceWriter(Engine& engine, std::FILE* file, std::string prefix)
    : m_engine(engine), m_file(file), m_path("standard output"), m_ownsFile(false), m_prefix(std::move(prefix)) {
    Listen();
}

std::unique_ptr<TraceWriter> TraceWriter::ToStandardOutput(Engine& engine, std::string prefix) {
    return std::unique_ptr<TraceWriter>(new TraceWriter(engine, stdout, std::move(prefix)));
}

void TraceWriter::Listen() {
    m_listener = m_engine.Trace().AddListener([this](const TraceEvent& event) {
        std::string line = m_prefix + Format(m_engine, event) + "\n";
        // A short write or a failed flush counts as a failure; later events are still attempted,
        // but Failed reports only the first.
        bool written = std::fwrite(line.data(), 1, line.size(), m_file) == line.size() && std::fflush(m_file) == 0;
        if (!written) Failed(std::strerror(errno));
    });
}

TraceWriter::~TraceWriter() { Close(); }

bool TraceWriter::Close() {
    // A repeated call, or one on a writer whose file never opened, ends here and just returns the
    // verdict so far.
    if (!m_file) return !m_failed;
    // Must come before fclose: if closing fails, Failed logs an error, and that trace event must
    // not reach the closed file.
    m_engine.Trace().RemoveListener(m_listener);
    if (m_ownsFile && std::fclose(m_file) != 0) Failed(std::strerror(errno));
    m_file = nullptr;
    return !m_failed;
}

void TraceWriter::Failed(const std::string& why) {
    if (m_failed) return;
    // Set first: the log line itself comes back here as a trace event.
    m_failed = true;
    Log::Error("Trace: could not write " + m_path + " (" + why + "); the trace is incomplete");
}

std::string TraceWriter::Format(Engine& engine, const TraceEvent& event) {
    JsonValue line = JsonValue::Object();
    // Rounded to six decimals: 1.23456789 scales to 1234567.89, rounds to 1234568 and is written
    // as 1.234568.
    line.Set("t", JsonValue(Round6(engine.Time().UnscaledTime())));
    line.Set("gt", JsonValue(Round6(engine.Time().Time())));
    line.Set("frame", JsonValue(engine.Time().FrameCount()));
    line.Set("ev", JsonValue(event.kind));
    for (const auto& field : event.fields) line.Set(field.name, ToJson(field.value));
    return line.Dump();
}
