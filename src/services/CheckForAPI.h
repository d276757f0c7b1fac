#pragma once

#include "platform/scene/Behaviour.h"

#include <optional>
#include <string>
#include <vector>

/// The device check of the ad facade: true on a device of API level CompareMobileSDK exactly whose model
/// text names one of DeviceNames (any letter case). Runs once, before the object's first frame; any read
/// error leaves it false.
class CheckForAPI : public Behaviour {
public:
    int CompareMobileSDK = 27;
    std::vector<std::string> DeviceNames = {"Huawei", "Xiaomi"};

    bool IsChinaMobile() const { return m_isChinaMobile; }

    void Start() override;

private:
    /// Whether the API level matches; nothing when it cannot be read.
    std::optional<bool> CheckSDK27();
    /// Whether the model names a listed maker; nothing when it cannot be read.
    std::optional<bool> CheckChinaModel();

    bool m_isChinaMobile = false;
    int AndroidSDK = 0;
};
