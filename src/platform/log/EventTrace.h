#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

using TraceValue = std::variant<bool, int64_t, double, std::string, std::vector<double>>;

/// One named value of a trace event.
struct TraceField {
    TraceField(std::string n, bool v) : name(std::move(n)), value(v) {}
    TraceField(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
    TraceField(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    TraceField(std::string n, float v) : name(std::move(n)), value(static_cast<double>(v)) {}
    TraceField(std::string n, double v) : name(std::move(n)), value(v) {}
    TraceField(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    TraceField(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    TraceField(std::string n, std::vector<double> v) : name(std::move(n)), value(std::move(v)) {}

    std::string name;
    TraceValue value;
};

struct TraceEvent {
    std::string kind;
    std::vector<TraceField> fields;

    /// The field named `name`, or nullptr.
    const TraceValue* Field(const std::string& name) const;
};

/// The game's event recorder: emitters describe what happened, listeners (the trace file,
/// the script runner, tests) hear every event. Main thread only.
class EventTrace {
public:
    using Listener = std::function<void(const TraceEvent&)>;

    void Emit(std::string kind, std::vector<TraceField> fields = {});
    int AddListener(Listener listener);
    void RemoveListener(int id);
    bool HasListeners() const { return !m_listeners.empty(); }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 1;
};
