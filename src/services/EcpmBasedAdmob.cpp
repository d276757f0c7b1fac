/*
 * Keeps one tier's adverts requested and passes their events on. Each request makes a new advert,
 * attaches its handlers and only then loads it. Rewarded events go through OnMainThread, which
 * posts them to the main thread's queue; from there an earned reward reaches MonetizationManager
 * and a close starts the next request.
 */
#include "services/EcpmBasedAdmob.h"

#include "platform/ads/UnitAdSdk.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServicePlatform.h"
#include "services/MonetizationManager.h"

namespace {
UnitAdSdk* Sdk() {
    return ServicePlatform::Of(Engine::Current()).unitAds.get();
}

// Hands `work` to the main thread for the next frame's update, unless the tier is gone by then.
std::function<void()> OnMainThread(EcpmBasedAdmob& tier, std::function<void(EcpmBasedAdmob&)> work) {
    // Held as a Ref because the advert's callback can outlive the tier; the work is dropped if the
    // tier is gone.
    Ref<EcpmBasedAdmob> self(&tier);
    MainThreadQueue* queue = &MainThreadQueue::Of(Engine::Current());
    return [queue, self, work] {
        queue->Post([self, work] {
            if (EcpmBasedAdmob* t = self.Get()) work(*t);
        });
    };
}

void TraceAd(const char* event) {
    Engine::Current().Trace().Emit("ad", {{"format", "rewarded"}, {"network", "Admob"}, {"event", event}});
}
} // namespace

void EcpmBasedAdmob::Init(bool testAds) {
    // Set before the requests, since UnitFor reads it to choose the unit.
    m_TestAds = testAds;
    RequestInterstitial();
    RequestRewarded();
}

std::string EcpmBasedAdmob::UnitFor(const std::string& own, bool rewarded) const {
    // Outside test mode the tier's own unit is used. Below this line the SDK is used without a
    // null check, so callers must have checked it first.
    if (!m_TestAds) return own;
    return Sdk()->TestUnit(rewarded ? AdFormat::Rewarded : AdFormat::Interstitial);
}

void EcpmBasedAdmob::RequestInterstitial() {
    UnitAdSdk* sdk = Sdk();
    if (!sdk) return;
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = sdk->CreateInterstitial(UnitFor(m_InterstitialID, false));
    // Closing an interstitial does not request another, unlike closing a rewarded advert.
    interstitialAd->OnAdClosed = [] {};
    interstitialAd->Load();
}

void EcpmBasedAdmob::RequestRewarded() {
    UnitAdSdk* sdk = Sdk();
    if (!sdk) return;
    rewardedVideo = sdk->CreateRewarded(UnitFor(m_RewardedID, true));
    rewardedVideo->OnUserEarnedReward = OnMainThread(*this, [](EcpmBasedAdmob&) {
        TraceAd("reward earned");
        // With no manager the reward is traced but reaches nobody.
        if (MonetizationManager* ads = MonetizationManager::Instance()) ads->RewardedVideoComplete();
    });
    rewardedVideo->OnAdClosed = OnMainThread(*this, [](EcpmBasedAdmob& tier) {
        TraceAd("closed");
        tier.RequestRewarded();
    });
    rewardedVideo->Load();
}

// Asking can change state: a false answer has already replaced rewardedVideo with a new request if
// the SDK is there, so call it when an advert is wanted and not as a plain query.
bool EcpmBasedAdmob::IsRewardedLoaded() {
    if (rewardedVideo && rewardedVideo->IsLoaded()) return true;
    RequestRewarded();
    return false;
}

void EcpmBasedAdmob::ShowRewardedAd() {
    if (rewardedVideo) rewardedVideo->Show();
}
