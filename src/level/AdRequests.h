#pragma once

#include "core/Registered.h"

/// The advert requests level code makes of the ad facade, which lives in a higher folder: the facade
/// implements these and registers itself; without one, Current() is nullptr.
class AdRequests : public Registered<AdRequests> {
public:
    static constexpr const char* kMissing = "Levels: no ad facade is registered; advert requests are dropped";

    virtual void ShowBanner(bool forceReset) = 0;
    /// The rectangle advert over a panel.
    virtual void ShowMrec(bool forceReset) = 0;
    virtual void ShowInterstitial() = 0;

protected:
    ~AdRequests() = default;
};
