#include "app/TraceWriter.h"

#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

#include <cmath>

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
    Listen();
}

TraceWriter::TraceWriter(Engine& engine, std::FILE* file, std::string prefix)
    : m_engine(engine), m_file(file), m_ownsFile(false), m_prefix(std::move(prefix)) {
    Listen();
}

std::unique_ptr<TraceWriter> TraceWriter::ToStandardOutput(Engine& engine, std::string prefix) {
    return std::unique_ptr<TraceWriter>(new TraceWriter(engine, stdout, std::move(prefix)));
}

void TraceWriter::Listen() {
    m_listener = m_engine.Trace().AddListener([this](const TraceEvent& event) {
        std::string line = m_prefix + Format(m_engine, event);
        std::fputs(line.c_str(), m_file);
        std::fputc('\n', m_file);
        std::fflush(m_file);
    });
}

TraceWriter::~TraceWriter() {
    if (!m_file) return;
    m_engine.Trace().RemoveListener(m_listener);
    if (m_ownsFile) std::fclose(m_file);
}

std::string TraceWriter::Format(Engine& engine, const TraceEvent& event) {
    JsonValue line = JsonValue::Object();
    line.Set("t", JsonValue(Round6(engine.Time().UnscaledTime())));
    line.Set("gt", JsonValue(Round6(engine.Time().Time())));
    line.Set("frame", JsonValue(engine.Time().FrameCount()));
    line.Set("ev", JsonValue(event.kind));
    for (const auto& field : event.fields) line.Set(field.name, ToJson(field.value));
    return line.Dump();
}
