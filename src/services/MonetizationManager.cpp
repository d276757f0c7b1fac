/*
 * Routes advert requests to two networks and carries the reward back to the caller. Banner,
 * rectangle and interstitial calls only trace why nothing is shown. ShowRewarded stores the
 * callback, picks the order of networks and shows the first advert that is ready;
 * RewardedVideoComplete later runs that callback. The networks and the device check are found in
 * Awake on the same object.
 */
#include "services/MonetizationManager.h"

#include "core/utils/AndroidNativeX.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/ServicePlatform.h"
#include "services/AdmobMonetization.h"
#include "services/CheckForAPI.h"
#include "services/PlacementAdsMonetization.h"

MonetizationManager::MonetizationManager() : GData(&Engine::Current().Assets().Get<ServerData>()) {}

void MonetizationManager::Awake() {
    CreateInstance(true);
    if (InstanceAlreadyExists()) return;
    // Set only on the instance that stays, so a duplicate neither registers nor unregisters
    // itself. OnEnable depends on Awake having run first.
    m_registered = true;
    m_admobAds = GetObject().GetComponent<AdmobMonetization>();
    m_placementAds = GetObject().GetComponent<PlacementAdsMonetization>();
    APICheck = GetObject().GetComponent<CheckForAPI>();
}

void MonetizationManager::OnEnable() {
    if (m_registered) AdRequests::Register(*this);
}

void MonetizationManager::OnDisable() {
    if (m_registered) AdRequests::Unregister(*this);
}

bool MonetizationManager::IsOffline() {
    return !ServicePlatform::Of(Engine::Current()).IsInternetReachable();
}

void MonetizationManager::TraceAd(const char* format, const char* network, const char* event) {
    Engine::Current().Trace().Emit("ad", {{"format", format}, {"network", network}, {"event", event}});
}

void MonetizationManager::SwitchedOff(const char* format) {
    // Offline is tested first, so a call traces one reason at most.
    if (IsOffline()) {
        TraceAd(format, "none", "offline");
        return;
    }
    if (!GData->CanShowAds()) TraceAd(format, "none", "switched off");
}

void MonetizationManager::ShowBanner(bool) {
    SwitchedOff("banner");
}

void MonetizationManager::ShowMrec(bool) {
    SwitchedOff("rectangle");
}

void MonetizationManager::ShowInterstitial() {
    SwitchedOff("interstitial");
}

void MonetizationManager::HideBanner() {
    if (AdmobMonetization* first = AdmobAds()) first->HideBanner();
    if (PlacementAdsMonetization* second = PlacementAds()) second->HideBanner();
}

void MonetizationManager::HideMrec() {
    if (AdmobMonetization* first = AdmobAds()) first->HideMrec();
}

bool MonetizationManager::FirstIfLoaded() {
    AdmobMonetization* first = AdmobAds();
    // The probe must come before the show, because it also selects the tier that ShowRewardedAd
    // uses.
    if (!first || !first->IsRewardedLoaded()) return false;
    TraceAd("rewarded", ServerData::kFirstNetwork, "shown");
    first->ShowRewardedAd();
    return true;
}

bool MonetizationManager::SecondIfReady() {
    PlacementAdsMonetization* second = PlacementAds();
    if (!second || !second->IsRewardedReady()) return false;
    TraceAd("rewarded", ServerData::kSecondNetwork, "shown");
    second->ShowRewardedAd();
    return true;
}

void MonetizationManager::ShowRewarded(std::function<void()> onComplete) {
    if (IsOffline()) {
        Ombrel::Utils::AndroidNativeX::ShowToast(kOfflineToast, true);
        TraceAd("rewarded", "none", "offline");
        return;
    }
    // Stored only once online, so an offline call leaves the earlier callback in place.
    onRewardComplete = std::move(onComplete);
    // Without a CheckForAPI component the device counts as not matching.
    const bool china = APICheck && APICheck->IsChinaMobile();
    bool shown = false;
    // Here the second network is the only choice, with no fallback to the first.
    if (GData->UpdatePending || china) {
        shown = SecondIfReady();
    } else if (GData->RewardedData == ServerData::kFirstNetwork) {
        // The fallback is asked only if the named network has nothing ready. If RewardedData names
        // neither network, nothing is tried and "none ready" is traced.
        shown = FirstIfLoaded() || SecondIfReady();
    } else if (GData->RewardedData == ServerData::kSecondNetwork) {
        shown = SecondIfReady() || FirstIfLoaded();
    }
    if (!shown) TraceAd("rewarded", "none", "none ready");
}

void MonetizationManager::RewardedVideoComplete() {
    // The callback is not cleared here, so each further report before the next ShowRewarded would
    // run it again.
    if (onRewardComplete) onRewardComplete();
}
