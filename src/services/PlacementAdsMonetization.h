#pragma once

#include "platform/ads/PlacementAdSdk.h"
#include "platform/scene/Behaviour.h"

#include <string>

/// The second ad network, placement based: rewarded adverts from the placement "rewardedVideo"; a show
/// that finishes (whatever the placement) tells the ad facade, a skipped or failed one does nothing.
class PlacementAdsMonetization : public Behaviour, public PlacementAdListener {
public:
    bool TestAds = true;
    std::string GameID;
    static constexpr const char* RewardedPlacementId = "rewardedVideo";

    void HideBanner();
    bool IsRewardedReady();
    void ShowRewardedAd();

    /// Listens to the service, then initialises it.
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void OnAdFinish(const std::string& placementId, ShowResult result) override;

private:
    bool m_listening = false;
};
