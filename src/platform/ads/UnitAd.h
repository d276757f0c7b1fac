#pragma once

#include <functional>

/// One advert of a unit-identifier ad network (an interstitial or a rewarded ad), created for one unit.
/// Its event handlers may be called on any thread; handlers hand their work to the main thread.
class UnitAd {
public:
    virtual ~UnitAd() = default;

    /// The advert was closed, watched or not.
    std::function<void()> OnAdClosed;
    /// Rewarded ads: watched long enough for the reward.
    std::function<void()> OnUserEarnedReward;

    /// Loads it with a plain request.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows it full screen; nothing when it is not loaded.
    virtual void Show() = 0;
    /// Releases it; it shows nothing afterwards.
    virtual void Destroy() = 0;
};
