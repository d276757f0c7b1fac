/*
 * Keeps a list of timed messages in memory and writes the whole of it to the settings store
 * whenever it changes, so a schedule outlives the process. Schedule adds an entry with an absolute
 * due time, and Poll takes out what is due and passes it to m_show. Initialize has to run first: a
 * Schedule before it would save a list without the stored entries and so overwrite them.
 */
#include "platform/notify/DesktopNotifications.h"

#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"
#include "platform/time/WallClock.h"

DesktopNotifications::DesktopNotifications(Engine& engine, std::string appName, Show show)
    : m_engine(engine), m_appName(std::move(appName)), m_show(std::move(show)) {
    // Capturing `this` is sound because the DesktopNotifier member makes this object neither
    // copyable nor movable.
    if (!m_show)
        m_show = [this](const std::string& title, const std::string& text) {
            return m_notifier.Show(m_appName, title, text);
        };
}

void DesktopNotifications::Initialize(bool cancelPending) {
    m_pending.clear();
    if (cancelPending) {
        Save();
        return;
    }
    std::optional<JsonValue> stored =
        JsonValue::Parse(SettingsSystem::Of(m_engine).Store().GetString(kStoreKey, "[]"));
    if (!stored || !stored->IsArray()) return;
    for (size_t i = 0; i < stored->Size(); ++i) {
        const JsonValue& entry = stored->At(i);
        Pending p;
        double dueAt = 0.0;
        // An entry that lacks a field is skipped and the rest still load.
        if (entry.Read("title", p.title) && entry.Read("text", p.text) && entry.Read("dueAt", dueAt)) {
            p.dueAt = static_cast<std::time_t>(dueAt);
            m_pending.push_back(p);
        }
    }
}

bool DesktopNotifications::Schedule(const LocalNotification& notification) {
    // Stored as a point in time, so time spent with the game closed counts too: at 1000 with a
    // delay of 60 the entry is due at 1060.
    const std::time_t dueAt = WallClock::Now() + notification.delay.count();
    m_pending.push_back({notification.title, notification.text, dueAt});
    Save();
    Log::Info("Notifications: \"" + notification.title + "\" scheduled in " +
              std::to_string(notification.delay.count()) + " s");
    m_engine.Trace().Emit("notify", {{"event", "scheduled"},
                                     {"title", notification.title},
                                     {"delay", static_cast<int64_t>(notification.delay.count())}});
    return true;
}

void DesktopNotifications::Poll() {
    const std::time_t now = WallClock::Now();
    // The clock counts whole seconds, so further frames within the same second skip the scan.
    // Testing for equality keeps it working after the clock is set back.
    if (now == m_lastPoll || m_pending.empty()) return;
    m_lastPoll = now;
    std::vector<Pending> due;
    // An entry due exactly now is taken; the others keep their order.
    std::erase_if(m_pending, [&](const Pending& p) {
        if (p.dueAt > now) return false;
        due.push_back(p);
        return true;
    });
    if (due.empty()) return;
    // The shortened list is saved before anything is shown, so an entry is tried once and is not
    // repeated at the next start, even if showing it fails.
    Save();
    for (const Pending& p : due) {
        const bool shown = m_show(p.title, p.text);
        m_engine.Trace().Emit("notify", {{"event", shown ? "shown" : "not shown"}, {"title", p.title}});
    }
}

void DesktopNotifications::Save() {
    JsonValue list = JsonValue::Array();
    for (const Pending& p : m_pending) {
        JsonValue entry = JsonValue::Object();
        entry.Set("title", p.title).Set("text", p.text).Set("dueAt", static_cast<int64_t>(p.dueAt));
        list.Push(entry);
    }
    SettingsStore& store = SettingsSystem::Of(m_engine).Store();
    store.SetString(kStoreKey, list.Dump());
    store.Flush();
}
