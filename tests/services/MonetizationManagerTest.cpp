/*
 * Tests how rewarded adverts are routed between two networks, using scripted doubles in place of
 * the SDKs. The first network has three tiers, each holding one current rewarded advert; the
 * second is asked by placement name. A test starts the networks, sets the loaded and ready flags
 * and the server record, then asks MonetizationManager for an advert and looks at which double was
 * shown. StartNetworks has to run before the tier helpers, since it is what makes the tiers
 * request their adverts.
 */
#include "services/ServicesFixture.h"

#include "core/ServerData.h"
#include "services/AdmobLogs.h"
#include "services/AdmobMonetization.h"
#include "services/CheckForAPI.h"
#include "services/EcpmBasedAdmob.h"
#include "services/MonetizationManager.h"

namespace {
class Monetization : public ServicesFixture {
protected:
    MonetizationManager& Ads() { return *MonetizationManager::Instance(); }
    ServerData& Record() { return engine.Assets().Get<ServerData>(); }
    /// The tiers' networks initialised: every tier has requested its adverts.
    void StartNetworks() {
        StartServices();
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(unitAds->initialized);
        // Plays the SDK reporting that it is ready. The step after it lets the game handle that
        // report on its own thread.
        unitAds->initialized();
        Step();
    }
    void LoadTier(int i, bool loaded) {
        // Looks the advert up at each call, because a tier replaces it with a new object on every
        // new request; a kept pointer could refer to an old one.
        EcpmBasedAdmob* tier = Ads().AdmobAds()->ecpmAdmob[size_t(i)].Get();
        static_cast<ScriptedUnitAd*>(tier->rewardedVideo.get())->loaded = loaded;
    }
    // Counts shows of the tier's current advert over its whole life, so a test compares the number
    // before and after a call.
    int TierShows(int i) {
        EcpmBasedAdmob* tier = Ads().AdmobAds()->ecpmAdmob[size_t(i)].Get();
        return static_cast<ScriptedUnitAd*>(tier->rewardedVideo.get())->shows;
    }
};

// One row of the routing table. "Admob" tries the first network and falls back to the second,
// "Corvane" does the reverse, and UpdatePending takes the first network out. Any other text shows
// nothing, even "admob" in lower case.
struct RoutingCase {
    const char* rewardedData;
    bool updatePending;
    bool firstLoaded;
    bool secondReady;
    const char* shownBy; ///< "first", "second" or "none"
};
} // namespace

TEST_F(Monetization, RewardedAdvertsGoWhereTheRecordAndSwitchesSay) {
    // For example, "Admob" with an update pending, tier 0 loaded and the second network not ready
    // gives "none": the pending update rules out the first network, and the fallback has nothing
    // to show.
    const RoutingCase cases[] = {
        {"Admob", false, true, true, "first"},   {"Admob", false, false, true, "second"},
        {"Corvane", false, true, true, "second"}, {"Corvane", false, true, false, "first"},
        {"admob", false, true, true, "none"},    {"", false, true, true, "none"},
        {"Admob", true, true, true, "second"},   {"Admob", true, true, false, "none"},
        {"Admob", false, false, false, "none"},
    };
    StartNetworks();
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(std::string(c.rewardedData) + (c.updatePending ? " pending" : ""));
        Record().RewardedData = c.rewardedData;
        Record().UpdatePending = c.updatePending;
        for (int i = 0; i < 3; ++i) LoadTier(i, c.firstLoaded && i == 0);
        placementAds->ready = c.secondReady;
        // The services live through all rows, so the list is cleared here and the tier's count is
        // compared with its earlier value.
        placementAds->shown.clear();
        const int firstShowsBefore = TierShows(0);
        Ads().ShowRewarded([] {});
        const bool first = TierShows(0) > firstShowsBefore;
        const bool second = !placementAds->shown.empty();
        EXPECT_EQ(first, std::string(c.shownBy) == "first");
        EXPECT_EQ(second, std::string(c.shownBy) == "second");
        if (second) {
            EXPECT_EQ(placementAds->shown[0], "rewardedVideo");
        }
    }
}

TEST_F(Monetization, BannersRectanglesAndInterstitialsNeverReachANetwork) {
    StartNetworks();
    // Both networks have adverts on offer, so an empty result can only come from the switches and
    // not from a lack of adverts.
    placementAds->ready = true;
    for (int i = 0; i < 3; ++i) LoadTier(i, true);
    Ads().ShowBanner(true);
    Ads().ShowMrec(false);
    Ads().ShowInterstitial();
    EXPECT_TRUE(placementAds->shown.empty());
    for (const auto& ad : unitAds->interstitials) EXPECT_EQ(ad->shows, 0);
    EXPECT_EQ(TierShows(0), 0);
    EXPECT_EQ(ads, (std::vector<std::string>{"banner none switched off", "rectangle none switched off",
                                             "interstitial none switched off"}));
    Ads().HideBanner();
    // Hiding is not switched off: the call still reaches the second network.
    EXPECT_EQ(placementAds->bannerHides, 1);
}

TEST_F(Monetization, TheRewardCallbackRunsPerWatchedAdvertAndSurvivesAnOfflineRequest) {
    StartNetworks();
    placementAds->ready = true;
    Record().RewardedData = "Corvane";
    int rewards = 0;
    Ads().ShowRewarded([&rewards] { ++rewards; });
    placementAds->Finish("rewardedVideo", ShowResult::Skipped);
    placementAds->Finish("rewardedVideo", ShowResult::Failed);
    EXPECT_EQ(rewards, 0) << "skipped and failed shows give nothing";
    placementAds->Finish("someOtherPlacement", ShowResult::Finished);
    placementAds->Finish("rewardedVideo", ShowResult::Finished);
    // One request gives two rewards here, since the callback is kept after a finished show and the
    // placement name is not compared.
    EXPECT_EQ(rewards, 2) << "only the result decides, and the callback stays";

    reachability->reachable = false;
    int offlineRewards = 0;
    Ads().ShowRewarded([&offlineRewards] { ++offlineRewards; });
    EXPECT_EQ(toasts, std::vector<std::string>{"Internet connectivity is required!"});
    // Run by hand to see which callback is stored. It raises the first counter to 3, so the
    // offline request ended with its toast before storing its own.
    Ads().RewardedVideoComplete();
    EXPECT_EQ(rewards, 3) << "the offline request did not replace the callback";
    EXPECT_EQ(offlineRewards, 0);
}

TEST_F(Monetization, TheProbeShowsTheFirstReadyTierAndRerequestsTheOnesBefore) {
    StartNetworks();
    // The list grows by one with each request, so a difference in size counts the re-requests.
    const size_t requested = unitAds->rewarded.size();
    ASSERT_EQ(requested, 3u);
    LoadTier(0, true);
    LoadTier(1, true);
    EXPECT_TRUE(Ads().AdmobAds()->IsRewardedLoaded());
    EXPECT_EQ(Ads().AdmobAds()->rewardedIndex, 0);
    EXPECT_EQ(unitAds->rewarded.size(), requested) << "tiers after the ready one are not asked";

    // Only tier 2 is ready now. The probe asks the tiers in order and requests again on each empty
    // one it passes, which adds two.
    LoadTier(0, false);
    LoadTier(1, false);
    LoadTier(2, true);
    EXPECT_TRUE(Ads().AdmobAds()->IsRewardedLoaded());
    EXPECT_EQ(Ads().AdmobAds()->rewardedIndex, 2);
    EXPECT_EQ(unitAds->rewarded.size(), requested + 2) << "tiers 0 and 1 re-requested";

    // With nothing ready the probe passes all three tiers, and the sum becomes 2 + 3 = 5.
    LoadTier(2, false);
    EXPECT_FALSE(Ads().AdmobAds()->IsRewardedLoaded());
    EXPECT_EQ(unitAds->rewarded.size(), requested + 5) << "all three re-requested";
    for (const auto& ad : unitAds->rewarded) EXPECT_EQ(ad->unit, "test/rewarded") << "test units on every tier";
}

TEST_F(Monetization, FirstNetworkEventsAreHandledOnTheMainThreadTheFrameAfter) {
    StartNetworks();
    LoadTier(1, true);
    int rewards = 0;
    Ads().ShowRewarded([&rewards] { ++rewards; });
    EcpmBasedAdmob* tier = Ads().AdmobAds()->ecpmAdmob[1].Get();
    // A shared copy keeps the closed advert alive after its tier drops it, so the comparison at
    // the end cannot be fooled by a new advert at the same address.
    auto shown = tier->rewardedVideo;
    EXPECT_EQ(TierShows(1), 1);
    // These calls stand for the SDK's own callbacks. They only queue the work, and the reward runs
    // in the next step.
    shown->OnUserEarnedReward();
    shown->OnAdClosed();
    EXPECT_EQ(rewards, 0) << "not in the SDK's call";
    Step();
    EXPECT_EQ(rewards, 1);
    EXPECT_NE(tier->rewardedVideo, shown) << "a closed advert is followed by a new request on its tier";
}

TEST_F(Monetization, TheDeveloperModeToastsTheTierFound) {
    // The flag is static. It is off during start-up so that only the probe can add a toast, and is
    // switched off again for later tests.
    AdmobLogs::LogsEnabled = false;
    StartNetworks();
    LoadTier(2, true);
    AdmobLogs::LogsEnabled = true;
    EXPECT_TRUE(Ads().AdmobAds()->IsRewardedLoaded());
    AdmobLogs::LogsEnabled = false;
    // The number in front is the index of the tier, counted from 0.
    EXPECT_EQ(toasts, std::vector<std::string>{"2 : Rewarded Was Available!"});
}

struct DeviceCase {
    int sdk;
    const char* model;
    bool china;
};

TEST_F(Monetization, TheDeviceCheckMatchesTheApiLevelExactlyAndTheMakerInAnyCase) {
    // Level 27 is needed together with one of the makers' names anywhere in the model text. 26 and
    // 28 fail with "Xiaomi", and 27 fails with "Pixel 2".
    const DeviceCase cases[] = {
        {27, "Redmi Note 5 XIAOMI", true}, {27, "huawei P20", true}, {26, "Xiaomi", false},
        {28, "Xiaomi", false},             {27, "Pixel 2", false},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.model + std::string(" ") + std::to_string(c.sdk));
        // The device is described before the scene loads, because a new CheckForAPI reads it as it
        // starts.
        device->sdk = c.sdk;
        device->model = c.model;
        CheckForAPI* check = nullptr;
        LoadAndStep("Device", [&check](Scene& s) { check = &s.CreateObject("Check").AddComponent<CheckForAPI>(); });
        EXPECT_EQ(check->IsChinaMobile(), c.china);
    }
    device->sdk = 27;
    device->modelFails = true;
    CheckForAPI* check = nullptr;
    LoadAndStep("Device", [&check](Scene& s) { check = &s.CreateObject("Check").AddComponent<CheckForAPI>(); });
    EXPECT_FALSE(check->IsChinaMobile()) << "a read error ends the check false";
}

TEST_F(Monetization, OnAChinaDeviceRewardedAdvertsGoToTheSecondNetworkOnly) {
    // Set before the services start, since the manager's own device check runs during start-up.
    device->sdk = 27;
    device->model = "MI 8 xiaomi";
    StartNetworks();
    ASSERT_TRUE(Ads().APICheck->IsChinaMobile());
    LoadTier(0, true);
    // Tier 0 is loaded and the second network is not ready, yet nothing is shown: on such a device
    // there is no fallback to the first network.
    placementAds->ready = false;
    Ads().ShowRewarded([] {});
    EXPECT_EQ(TierShows(0), 0);
    placementAds->ready = true;
    Ads().ShowRewarded([] {});
    EXPECT_EQ(placementAds->shown.size(), 1u);
}
