#pragma once

#include "core/ServerData.h"
#include "core/utils/SingletonX.h"
#include "level/AdRequests.h"
#include "platform/scene/Ref.h"

#include <functional>

class AdmobMonetization;
class CheckForAPI;
class PlacementAdsMonetization;

/// The one entry point for adverts. Banners, rectangles and interstitials end at ServerData's CanShowAds
/// gate (always false); rewarded adverts go to the network ServerData names, with the update-pending switch
/// and the device check sending them to the second network. Kept across scenes; its two networks and the
/// device check sit on its object.
class MonetizationManager : public Ombrel::Utils::SingletonX<MonetizationManager>, public AdRequests {
public:
    MonetizationManager();

    AdmobMonetization* AdmobAds() const { return m_admobAds.Get(); }
    PlacementAdsMonetization* PlacementAds() const { return m_placementAds.Get(); }
    ServerData* GData;
    Ref<CheckForAPI> APICheck;
    /// Runs when a rewarded advert was watched to the end; kept until the next ShowRewarded.
    std::function<void()> onRewardComplete;

    void ShowBanner(bool forceReset = false) override;
    void HideBanner();
    void ShowMrec(bool forceReset = false) override;
    void HideMrec();
    void ShowInterstitial() override;
    /// Offline: the "Internet connectivity is required!" toast and nothing else. Otherwise keeps
    /// `onComplete` and shows a rewarded advert from the chosen network if one is ready.
    void ShowRewarded(std::function<void()> onComplete);
    /// A network reports a rewarded advert watched to the end.
    void RewardedVideoComplete();

    static constexpr const char* kOfflineToast = "Internet connectivity is required!";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SwitchedOff(const char* format);
    bool FirstIfLoaded();
    bool SecondIfReady();
    static bool IsOffline();
    static void TraceAd(const char* format, const char* network, const char* event);

    Ref<AdmobMonetization> m_admobAds;
    Ref<PlacementAdsMonetization> m_placementAds;
    bool m_registered = false;
};
