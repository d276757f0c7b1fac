#pragma once

#include "core/Registered.h"

/// The advert requests the menus make. The advert service implements this and registers itself; until it
/// does, ServiceCalls logs each request instead.
class MonetizationManager : public Registered<MonetizationManager> {
public:
    static constexpr const char* kMissing = "Ads: no advert service is registered; advert requests are logged only";

    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner(bool forceReset) = 0;
    virtual void ShowMrec(bool forceReset) = 0;
    virtual void HideBanner() = 0;
    virtual void HideMrec() = 0;

protected:
    ~MonetizationManager() = default;
};
