#pragma once

#include "platform/ads/UnitAdSdk.h"

class Engine;

/// The desktop's unit-identifier ad network: adverts load kLoadSeconds (unscaled) after their request and
/// show as an AdCard; a rewarded advert earns its reward when the card's countdown runs out. Any unit
/// identifier loads; an advert shows once and is then used up.
class DesktopUnitAdSdk final : public UnitAdSdk {
public:
    static constexpr double kLoadSeconds = 1.5;

    /// `network`: the name the card's trace event carries.
    DesktopUnitAdSdk(Engine& engine, std::string network);

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<UnitAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<UnitAd> CreateRewarded(const std::string& unitId) override;
    std::string TestUnit(AdFormat format) const override;

private:
    Engine& m_engine;
    std::string m_network;
};
