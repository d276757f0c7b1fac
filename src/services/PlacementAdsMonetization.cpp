/*
 * Connects the rewarded-advert SDK to the ad facade. Start registers this object as a listener,
 * ShowRewardedAd asks for a show, and the outcome comes back later through OnAdFinish, which
 * passes on finished shows. The SDK is looked up afresh for each call, and without an engine or
 * SDK the calls do nothing.
 */
#include "services/PlacementAdsMonetization.h"

#include "platform/scene/Engine.h"
#include "platform/services/ServicePlatform.h"
#include "services/MonetizationManager.h"

namespace {
PlacementAdSdk* Sdk() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? ServicePlatform::Of(*engine).placementAds.get() : nullptr;
}

const char* ResultName(ShowResult result) {
    switch (result) {
    case ShowResult::Finished: return "finished";
    case ShowResult::Skipped: return "skipped";
    case ShowResult::Failed: return "failed";
    }
    return "unknown";
}
} // namespace

void PlacementAdsMonetization::Start() {
    PlacementAdSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->AddListener(*this);
    m_listening = true;
    sdk->Initialize(GameID, TestAds);
}

void PlacementAdsMonetization::OnApplicationQuit() {
    // The flag keeps removal to one call when OnDestroy runs after the application has quit.
    if (PlacementAdSdk* sdk = Sdk(); sdk && m_listening) sdk->RemoveListener(*this);
    m_listening = false;
}

void PlacementAdsMonetization::OnDestroy() {
    OnApplicationQuit();
}

void PlacementAdsMonetization::HideBanner() {
    if (PlacementAdSdk* sdk = Sdk()) sdk->HideBanner();
}

bool PlacementAdsMonetization::IsRewardedReady() {
    PlacementAdSdk* sdk = Sdk();
    return sdk && sdk->IsReady(RewardedPlacementId);
}

void PlacementAdsMonetization::ShowRewardedAd() {
    if (PlacementAdSdk* sdk = Sdk()) sdk->Show(RewardedPlacementId);
}

void PlacementAdsMonetization::OnAdFinish(const std::string&, ShowResult result) {
    // Traced before the result is filtered, so skipped and failed shows are recorded too.
    Engine::Current().Trace().Emit("ad",
                                   {{"format", "rewarded"}, {"network", "Corvane"}, {"event", ResultName(result)}});
    if (result != ShowResult::Finished) return;
    if (MonetizationManager* ads = MonetizationManager::Instance()) ads->RewardedVideoComplete();
}
