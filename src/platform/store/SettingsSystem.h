#pragma once

#include "platform/scene/EngineSubsystem.h"
#include "platform/store/SettingsStore.h"

#include <memory>

class Engine;
class EventTrace;

/// The engine's settings store: an in-memory one until the application sets a file-backed one. Every
/// change is traced ("save" with the key).
class SettingsSystem final : public EngineSubsystem {
public:
    explicit SettingsSystem(EventTrace& trace);

    /// The engine's settings, created on first use.
    static SettingsSystem& Of(Engine& engine);

    SettingsStore& Store() { return *m_store; }
    /// Replaces the store; nullptr keeps the current one.
    void SetStore(std::unique_ptr<SettingsStore> store);

private:
    EventTrace& m_trace;
    std::unique_ptr<SettingsStore> m_store;
};
