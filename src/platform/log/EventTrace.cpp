/*
 * Delivers each emitted event to the registered listeners, at once and in the order they were
 * added, and finds an event's fields by name.
 */
#include "platform/log/EventTrace.h"

const TraceValue* TraceEvent::Field(const std::string& name) const {
    for (const auto& f : fields)
        if (f.name == name) return &f.value;
    return nullptr;
}

void EventTrace::Emit(std::string kind, std::vector<TraceField> fields) {
    if (m_listeners.empty()) return;
    TraceEvent event{std::move(kind), std::move(fields)};
    // A listener may add or remove listeners: walk a copy.
    auto listeners = m_listeners;
    // A listener removed during this walk still hears the current event; one added during it does
    // not.
    for (auto& [id, listener] : listeners) listener(event);
}

int EventTrace::AddListener(Listener listener) {
    int id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void EventTrace::RemoveListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}
