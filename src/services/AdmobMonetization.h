#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

class EcpmBasedAdmob;

/// The first ad network, in eCPM tiers tried in order: interstitials and rewarded adverts are preloaded
/// on every tier and a rewarded advert is shown from the first tier that has one ready. No banner or
/// rectangle is ever made, so the hides find nothing.
class AdmobMonetization : public Behaviour {
public:
    /// The network's test units instead of the tiers' own.
    bool TestAds = true;
    /// The tiers, index 0 first; empty slots are skipped.
    std::vector<Ref<EcpmBasedAdmob>> ecpmAdmob = std::vector<Ref<EcpmBasedAdmob>>(3);
    int rewardedIndex = -1;

    void HideBanner() {}
    void HideMrec() {}
    /// Picks the first ready tier (re-requesting the ones before it that are not); true when one is.
    bool IsRewardedLoaded();
    /// Shows the rewarded advert of the tier the last probe picked.
    void ShowRewardedAd();

    /// Initialises the network; when it is ready, every tier in order.
    void Start() override;
};
