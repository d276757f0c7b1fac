#pragma once

#include "core/utils/SingletonX.h"
#include "services/HeadingData.h"
#include "services/TimeToFire.h"

#include <vector>

/// Schedules the game's reminder notifications each time its scene starts: every pending one is
/// cancelled, then one per NotificationsTime entry, with a heading picked at random.
class SendNotifications : public Ombrel::Utils::SingletonX<SendNotifications> {
public:
    std::vector<HeadingData> GameHeadings;
    std::vector<TimeToFire> NotificationsTime;

    static constexpr const char* kSmallIcon = "icon_0";
    static constexpr const char* kLargeIcon = "icon_1";

    void Awake() override;
    void Start() override;
};
