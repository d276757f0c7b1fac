#pragma once

#include "platform/notify/DesktopNotifier.h"
#include "platform/notify/LocalNotifications.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class Engine;

/// The desktop's local notifications: the schedule is kept in the settings store (key
/// "Notifications.Pending", JSON) and logged; a notification that falls due while the game runs goes to
/// the desktop's notification service and leaves the schedule. Nothing runs after the game quits: what
/// falls due later waits in the store for the next start. Traced as "notify".
class DesktopNotifications final : public LocalNotifications {
public:
    static constexpr const char* kStoreKey = "Notifications.Pending";

    using Show = std::function<bool(const std::string& title, const std::string& text)>;
    /// `appName`: who the desktop says the notifications are from. `show` replaces the desktop notifier
    /// (tests); times come from the WallClock.
    DesktopNotifications(Engine& engine, std::string appName, Show show = {});

    void Initialize(bool cancelPending) override;
    bool Schedule(const LocalNotification& notification) override;
    void Poll() override;

    struct Pending {
        std::string title;
        std::string text;
        std::time_t dueAt = 0;
    };
    const std::vector<Pending>& PendingNotifications() const { return m_pending; }

private:
    void Save();

    Engine& m_engine;
    std::string m_appName;
    Show m_show;
    DesktopNotifier m_notifier;
    std::vector<Pending> m_pending;
    std::time_t m_lastPoll = 0;
};
