/*
 * Schedules one local notification for each configured delay when the scene starts.
 */
#include "services/SendNotifications.h"

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/services/ServicePlatform.h"

#include <chrono>

void SendNotifications::Awake() {
    CreateInstance(false);
}

void SendNotifications::Start() {
    LocalNotifications* service = ServicePlatform::Of(Engine::Current()).notifications.get();
    if (!service) return;
    service->Initialize(true);
    for (const TimeToFire& time : NotificationsTime) {
        // Tested inside the loop, so an empty time list gives no warning, and a heading is never
        // picked from an empty list.
        if (GameHeadings.empty()) {
            Log::Warning("Notifications: no headings to pick from; nothing is scheduled");
            return;
        }
        // Drawn anew for each entry, so two notifications can carry the same heading.
        const HeadingData& heading = GameHeadings[size_t(Random::Range(0, int(GameHeadings.size())))];
        LocalNotification notification;
        notification.title = heading.Title;
        notification.text = heading.Discription;
        // The parts add up: 1 day, 2 hours and 30 minutes give 26 hours 30 minutes.
        notification.delay = std::chrono::hours(24 * time.Days) + std::chrono::hours(time.Hours) +
                             std::chrono::minutes(time.Minutes);
        notification.smallIcon = kSmallIcon;
        notification.largeIcon = kLargeIcon;
        // One refusal ends the loop; later entries are not tried.
        if (!service->Schedule(notification)) return;
    }
}
