#pragma once

#include <chrono>
#include <string>

/// One local notification to schedule.
struct LocalNotification {
    std::string title;
    std::string text;
    std::chrono::seconds delay{0}; ///< From the moment it is scheduled.
    std::string smallIcon;
    std::string largeIcon;
    std::string data;
};

/// The platform's local-notification service. Main thread.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    /// Starts the service; with `cancelPending` every notification still pending is dropped.
    virtual void Initialize(bool cancelPending) = 0;
    /// False when the notification could not be scheduled.
    virtual bool Schedule(const LocalNotification& notification) = 0;
    /// Once a frame: delivers what fell due.
    virtual void Poll() {}
};
