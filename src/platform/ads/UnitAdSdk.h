#pragma once

#include "platform/ads/AdFormat.h"
#include "platform/ads/UnitAd.h"

#include <functional>
#include <memory>
#include <string>

/// An ad network whose adverts are bound to ad unit identifiers, loaded and then shown. Main thread.
class UnitAdSdk {
public:
    virtual ~UnitAdSdk() = default;
    /// `onComplete` runs once the network is ready (on any thread).
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<UnitAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<UnitAd> CreateRewarded(const std::string& unitId) = 0;
    /// The network's published test unit for `format`.
    virtual std::string TestUnit(AdFormat format) const = 0;
};
