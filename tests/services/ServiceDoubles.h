/*
 * Stands in for the ad, review, notification, link and reachability services, so that tests run
 * without a device or network. Calls from the code under test are stored in public fields, and
 * nothing completes by itself: a test sets a flag such as loaded or ready, or calls a stored
 * callback, and then steps the engine. The lists keep their entries in call order and are not
 * cleared between scenes, so indexes and counts run over the whole test.
 */
#pragma once

#include "platform/ads/PlacementAdSdk.h"
#include "platform/ads/UnitAdSdk.h"
#include "platform/native/UrlOpener.h"
#include "platform/net/Reachability.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/review/ReviewService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// Test doubles of the service interfaces: each records what it was asked and answers as the test says.

struct FixedReachability final : Reachability {
    bool reachable = true;
    bool IsReachable() override { return reachable; }
};

struct RecordingUrlOpener final : UrlOpener {
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

/// A unit ad whose loading and events the test drives.
struct ScriptedUnitAd final : UnitAd {
    std::string unit;
    // Load only counts the call; the ad stays unloaded until the test sets this, which lets a test
    // look at the waiting state.
    bool loaded = false;
    int loads = 0;
    int shows = 0;
    bool destroyed = false;
    void Load() override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    // Sets a flag and frees nothing: the SDK double's list shares ownership, so a destroyed ad can
    // still be inspected.
    void Destroy() override { destroyed = true; }
};

struct ScriptedUnitAdSdk final : UnitAdSdk {
    // Empty until Initialize is called; calling it earlier throws std::bad_function_call.
    std::function<void()> initialized;
    std::vector<std::shared_ptr<ScriptedUnitAd>> rewarded;
    std::vector<std::shared_ptr<ScriptedUnitAd>> interstitials;
    void Initialize(std::function<void()> onComplete) override { initialized = std::move(onComplete); }
    std::shared_ptr<UnitAd> CreateInterstitial(const std::string& unitId) override {
        interstitials.push_back(std::make_shared<ScriptedUnitAd>());
        interstitials.back()->unit = unitId;
        return interstitials.back();
    }
    std::shared_ptr<UnitAd> CreateRewarded(const std::string& unitId) override {
        rewarded.push_back(std::make_shared<ScriptedUnitAd>());
        rewarded.back()->unit = unitId;
        return rewarded.back();
    }
    std::string TestUnit(AdFormat format) const override { return std::string("test/") + AdFormatName(format); }
    /// The latest rewarded ad made for `unit`.
    ScriptedUnitAd* LatestFor(const std::string& unitId) const {
        // Searches from the newest back, since a unit may have been created more than once: for
        // units a, b, a, asking for a gives the third ad. The pointer is borrowed from the list
        // and is null when the unit was never created.
        for (auto it = rewarded.rbegin(); it != rewarded.rend(); ++it)
            if ((*it)->unit == unitId) return it->get();
        return nullptr;
    }
};

struct ScriptedPlacementAdSdk final : PlacementAdSdk {
    std::vector<PlacementAdListener*> listeners;
    std::string gameId;
    bool testMode = false;
    // One answer for all placements; the name passed to IsReady is ignored.
    bool ready = false;
    std::vector<std::string> shown;
    int bannerHides = 0;
    void AddListener(PlacementAdListener& l) override { listeners.push_back(&l); }
    void RemoveListener(PlacementAdListener& l) override { std::erase(listeners, &l); }
    void Initialize(const std::string& id, bool test) override { gameId = id, testMode = test; }
    bool IsReady(const std::string&) override { return ready; }
    void Show(const std::string& placement) override { shown.push_back(placement); }
    void HideBanner() override { ++bannerHides; }
    void Finish(const std::string& placement, ShowResult result) {
        // Loops over a copy, because a listener may add or remove listeners inside OnAdFinish,
        // which would invalidate iterators into the live list. One removed during the round is
        // still called, so it must stay alive until the loop ends.
        for (PlacementAdListener* l : std::vector<PlacementAdListener*>(listeners)) l->OnAdFinish(placement, result);
    }
};

/// A review service whose requests and launches the test completes.
struct ScriptedReviewService final : ReviewService {
    struct Client final : ReviewClient {
        // Borrowed. Callbacks are stored in the service and not in the client, so they remain
        // callable after the client is destroyed.
        ScriptedReviewService* owner;
        explicit Client(ScriptedReviewService* o) : owner(o) {}
        void RequestReviewFlow(std::function<void(std::optional<ReviewToken>, int)> done) override {
            owner->requests.push_back(std::move(done));
        }
        void LaunchReviewFlow(const ReviewToken&, std::function<void()> done) override {
            owner->launches.push_back(std::move(done));
        }
    };
    int clients = 0;
    std::vector<std::function<void(std::optional<ReviewToken>, int)>> requests;
    std::vector<std::function<void()>> launches;
    std::unique_ptr<ReviewClient> CreateClient() override {
        ++clients;
        return std::make_unique<Client>(this);
    }
};

struct RecordingNotifications final : LocalNotifications {
    // One entry per Initialize call, holding its cancelPending flag. Cancelling does not empty the
    // scheduled list below.
    std::vector<bool> initialized;
    std::vector<LocalNotification> scheduled;
    void Initialize(bool cancelPending) override { initialized.push_back(cancelPending); }
    bool Schedule(const LocalNotification& n) override {
        scheduled.push_back(n);
        return true;
    }
};
