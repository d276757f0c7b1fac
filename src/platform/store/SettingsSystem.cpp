/*
 * Owns the settings store and hooks each one it takes to the event trace; the constructor installs
 * the in-memory default through SetStore so that it gets the hook too.
 */
#include "platform/store/SettingsSystem.h"

#include "platform/log/EventTrace.h"
#include "platform/scene/Engine.h"

SettingsSystem::SettingsSystem(EventTrace& trace) : m_trace(trace) {
    SetStore(SettingsStore::OpenInMemory());
}

SettingsSystem& SettingsSystem::Of(Engine& engine) {
    return engine.Subsystems().Get<SettingsSystem>(engine.Trace());
}

void SettingsSystem::SetStore(std::unique_ptr<SettingsStore> store) {
    if (!store) return;
    m_store = std::move(store);
    m_store->SetOnSaved([this](const std::string& key) { m_trace.Emit("save", {{"key", key}}); });
}
