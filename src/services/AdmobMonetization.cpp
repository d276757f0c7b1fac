/*
 * Brings up the ad SDK and spreads rewarded requests over the tiers. Start initialises the SDK and
 * then each tier on the main thread. Showing takes two calls in order: IsRewardedLoaded picks a
 * tier and ShowRewardedAd uses that pick.
 */
#include "services/AdmobMonetization.h"

#include "core/utils/AndroidNativeX.h"
#include "platform/ads/UnitAdSdk.h"
#include "platform/scene/Engine.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServicePlatform.h"
#include "services/AdmobLogs.h"
#include "services/EcpmBasedAdmob.h"

void AdmobMonetization::Start() {
    UnitAdSdk* sdk = ServicePlatform::Of(Engine::Current()).unitAds.get();
    if (!sdk) return;
    Ref<AdmobMonetization> self(this);
    // Fetched now, so the SDK's callback only has to post to it.
    MainThreadQueue* queue = &MainThreadQueue::Of(Engine::Current());
    sdk->Initialize([self, queue] {
        queue->Post([self] {
            AdmobMonetization* network = self.Get();
            // The component may be gone by the time the posted work runs.
            if (!network) return;
            for (const Ref<EcpmBasedAdmob>& tier : network->ecpmAdmob)
                if (tier) tier->Init(network->TestAds);
        });
    });
}

bool AdmobMonetization::IsRewardedLoaded() {
    for (size_t i = 0; i < ecpmAdmob.size(); ++i) {
        EcpmBasedAdmob* tier = ecpmAdmob[i].Get();
        if (!tier || !tier->IsRewardedLoaded()) continue;
        // Remembered for ShowRewardedAd. If tier 0 is not ready and tier 1 is, this becomes 1;
        // when no tier is ready the earlier value stays.
        rewardedIndex = static_cast<int>(i);
        if (AdmobLogs::LogsEnabled)
            Ombrel::Utils::AndroidNativeX::ShowToast(std::to_string(i) + " : Rewarded Was Available!", true);
        return true;
    }
    return false;
}

void AdmobMonetization::ShowRewardedAd() {
    // The index is -1 until a probe has succeeded.
    if (rewardedIndex < 0 || rewardedIndex >= static_cast<int>(ecpmAdmob.size())) return;
    if (EcpmBasedAdmob* tier = ecpmAdmob[size_t(rewardedIndex)].Get()) tier->ShowRewardedAd();
}
