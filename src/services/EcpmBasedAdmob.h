#pragma once

#include "platform/scene/Behaviour.h"

#include <memory>
#include <string>

class UnitAd;

/// One eCPM tier of the first ad network: an interstitial and a rewarded ad unit with the adverts made
/// from them. Closing a rewarded advert requests the next one; earning its reward tells the ad facade.
/// Both are handled on the main thread, the frame after the network reports them.
class EcpmBasedAdmob : public Behaviour {
public:
    std::string m_InterstitialID;
    std::string m_RewardedID;
    std::shared_ptr<UnitAd> interstitialAd;
    std::shared_ptr<UnitAd> rewardedVideo;
    bool m_TestAds = false;

    /// Takes the test flag and requests an interstitial and a rewarded advert.
    void Init(bool testAds);
    /// Whether a rewarded advert is loaded; when not, requests a new one at once.
    bool IsRewardedLoaded();
    void ShowRewardedAd();

    void RequestInterstitial();
    /// A new rewarded advert replaces the reference (the old one is not destroyed).
    void RequestRewarded();

private:
    std::string UnitFor(const std::string& own, bool rewarded) const;
};
