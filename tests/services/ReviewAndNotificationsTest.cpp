/*
 * Drives the review prompt, the store page, scheduled notifications and the developer-mode gesture
 * against the recording doubles of ServicesFixture. A test loads a scene and steps frames until
 * the components have called the doubles; for the review flow it then fires the stored callbacks
 * itself and steps again. Results are read from the doubles, the stored settings, the trace and
 * the toast list. Settings that a component reads as it starts must be written before its scene is
 * loaded.
 */
#include "services/ServicesFixture.h"

#include "platform/input/ScriptedInput.h"
#include "platform/input/Input.h"
#include "platform/log/LogRecorder.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"
#include "services/AdmobLogs.h"
#include "services/InAppReview.h"
#include "services/SendNotifications.h"
#include "services/StorePage.h"

namespace {
class Review : public ServicesFixture {
protected:
    Review() { SettingsSystem::Of(engine).Store().SetString(StorePage::kHostSetting, "store.example"); }
    InAppReview& Prompt() { return *InAppReview::Instance(); }
    const std::string kStorePage = "https://store.example/store/apps/details?id=org.wickmaw.game";
};
} // namespace

TEST_F(Review, OneAttemptAtATimeThroughTheReviewService) {
    StartServices();
    Prompt().Show(false);
    // No frame has run since the first call, so an attempt has to count as running from the call
    // itself, or two requests would follow.
    Prompt().Show(false);
    Step(2);
    ASSERT_EQ(review->requests.size(), 1u) << "a second Show while one runs does nothing";
    // The double only stored the callback, so the test answers it: a token with code 0 leads on to
    // a launch, while nullopt with 7 plays the failed request in the next test.
    review->requests[0](ReviewToken{"t"}, 0);
    Step(2);
    ASSERT_EQ(review->launches.size(), 1u);
    EXPECT_TRUE(Prompt().playReviewInfo.has_value());
    review->launches[0]();
    Step(2);
    EXPECT_FALSE(Prompt().isInProcess);
    EXPECT_FALSE(Prompt().playReviewInfo.has_value());
    EXPECT_EQ(kinds["review"], (std::vector<std::string>{"requested", "launched", "done"}));
    Prompt().Show(false);
    Step(2);
    // The finished attempt and this one made a client apiece; the refused second Show made none,
    // or the count would be 3.
    EXPECT_EQ(review->clients, 2) << "a new client for every attempt";
}

TEST_F(Review, ARequestErrorOpensTheStorePageOnlyWhenAskedTo) {
    StartServices();
    Prompt().Show(false);
    Step(2);
    review->requests.back()(std::nullopt, 7);
    Step(2);
    EXPECT_TRUE(opener->opened.empty()) << "after a level: nothing opens";
    EXPECT_FALSE(Prompt().isInProcess);
    Prompt().Show(true);
    Step(2);
    review->requests.back()(std::nullopt, 7);
    Step(2);
    EXPECT_EQ(opener->opened, std::vector<std::string>{kStorePage});
    EXPECT_FALSE(Prompt().isInProcess);
}

TEST_F(Review, RateUsOfflineOpensTheStorePageAndStopsARunningAttempt) {
    StartServices();
    Prompt().Show(false);
    Step(2);
    reachability->reachable = false;
    Prompt().Show(true);
    // No frame is stepped after Show(true): offline, the page opens and the attempt stops within
    // the call, while the earlier request is still unanswered.
    EXPECT_EQ(opener->opened, std::vector<std::string>{kStorePage});
    EXPECT_FALSE(Prompt().isInProcess);
    review->requests.back()(ReviewToken{"late"}, 0);
    Step(3);
    EXPECT_TRUE(review->launches.empty()) << "the stopped attempt launches nothing";
}

TEST_F(Review, TheStoreHostComesFromConfigurationAndMustBeAHostName) {
    StartServices();
    for (const char* host : {"", "store.example/../x", "evil.example?id=", "a b"}) {
        SettingsSystem::Of(engine).Store().SetString(StorePage::kHostSetting, host);
        EXPECT_EQ(StorePage::Url(), "") << host;
    }
    // The loop leaves its last host stored, so Open runs with a host that gives an empty URL, and
    // must return false without reaching the opener.
    EXPECT_FALSE(StorePage::Open());
    EXPECT_TRUE(opener->opened.empty());
}

TEST_F(Review, NotificationsAreCancelledAndRescheduledAtEveryStart) {
    LoadAndStep("Intro", [](Scene& s) {
        SendNotifications& n = s.CreateObject("SendNotifications").AddComponent<SendNotifications>();
        n.GameHeadings = {{"Come back", "The desert waits."}};
        n.NotificationsTime = {{1, 2, 3}, {0, 0, 30}};
    });
    EXPECT_EQ(notifications->initialized, std::vector<bool>{true});
    ASSERT_EQ(notifications->scheduled.size(), 2u);
    for (const LocalNotification& n : notifications->scheduled) {
        EXPECT_EQ(n.title, "Come back");
        EXPECT_EQ(n.text, "The desert waits.");
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
        EXPECT_EQ(n.data, "");
    }
    // The triple is days, hours, minutes: {1, 2, 3} gives 86400 + 7200 + 180 = 93780 seconds, and
    // {0, 0, 30} gives 1800.
    EXPECT_EQ(notifications->scheduled[0].delay.count(), 86400 + 2 * 3600 + 3 * 60);
    EXPECT_EQ(notifications->scheduled[1].delay.count(), 30 * 60);

    LogRecorder log;
    LoadAndStep("Intro2", [](Scene& s) {
        SendNotifications& n = s.CreateObject("SendNotifications").AddComponent<SendNotifications>();
        n.NotificationsTime = {{1, 0, 0}};
    });
    // The double still holds what the first scene scheduled, so an unchanged 2 means the second
    // scene added nothing.
    EXPECT_EQ(notifications->scheduled.size(), 2u) << "no headings: nothing scheduled";
    EXPECT_EQ(log.Count("no headings"), 1);
}

namespace {
class DevMode : public ServicesFixture {
protected:
    AdmobLogs* Watcher() {
        AdmobLogs* logs = nullptr;
        LoadAndStep("Intro", [&logs](Scene& s) {
            logs = &s.CreateObject("AdmobLogs").AddComponent<AdmobLogs>();
            logs->LimitedTimeInSeconds = 10;
            logs->NumberOfTouches = 3;
            logs->TouchTimerLimit = 2;
        });
        return logs;
    }
    void Hold(int touches, double seconds) {
        ScriptedInput fingers;
        engine.Subsystems().Get<Input>().AddSource(&fingers);
        fingers.SetTouches(touches);
        StepSeconds(seconds);
        fingers.SetTouches(0);
        // One frame without touches lets the watcher see the release while the source is still
        // registered. The source is a local, so it must be removed from the input before it goes
        // out of scope.
        Step();
        engine.Subsystems().Get<Input>().RemoveSource(&fingers);
    }
    int Stored() { return SettingsSystem::Of(engine).Store().GetInt(AdmobLogs::LOG_KEY, 0); }
};
} // namespace

TEST_F(DevMode, TwoSeparateHoldsAddUpAndUnlockTheModeWithAQuit) {
    Watcher();
    Hold(3, 1.2);
    Hold(2, 2.0); // too few fingers: does not count
    EXPECT_EQ(Stored(), 0);
    EXPECT_FALSE(engine.HasQuit());
    // 1.2 + 1.0 = 2.2 seconds passes the limit of 2, though neither hold does alone; the
    // two-finger hold between them neither adds to the total nor clears it.
    Hold(3, 1.0);
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(engine.HasQuit());
}

TEST_F(DevMode, OnTheDesktopTheRightAndMiddleMouseButtonsMakeTheGesture) {
    Watcher();
    ScriptedInput mouse;
    engine.Subsystems().Get<Input>().AddSource(&mouse);
    mouse.Hold("Mouse1");
    StepSeconds(2.5);
    EXPECT_EQ(Stored(), 0) << "one button is not the gesture";
    mouse.Hold("Mouse2");
    // Mouse1 is still down, so both buttons are now held past the 2-second limit, and the 5
    // seconds in all stay inside the 10-second window.
    StepSeconds(2.5);
    engine.Subsystems().Get<Input>().RemoveSource(&mouse);
    EXPECT_EQ(Stored(), 1);
}

TEST_F(DevMode, TheGestureIsWatchedOnlyShortlyAfterStart) {
    Watcher();
    StepSeconds(10.5);
    Hold(3, 3.0);
    EXPECT_EQ(Stored(), 0);
    EXPECT_FALSE(engine.HasQuit());
}

TEST_F(DevMode, OnTheNextStartTheModeIsOnAndSaysSoAfterFiveSeconds) {
    SettingsSystem::Of(engine).Store().SetInt(AdmobLogs::LOG_KEY, 1);
    AdmobLogs* logs = Watcher();
    EXPECT_TRUE(AdmobLogs::LogsEnabled);
    StepSeconds(4.9);
    EXPECT_TRUE(toasts.empty());
    StepSeconds(0.2);
    EXPECT_EQ(toasts, std::vector<std::string>{"Dev. Mode is Unlocked!"});
    EXPECT_FALSE(logs->Enabled());
    Hold(3, 3.0);
    EXPECT_FALSE(engine.HasQuit()) << "no watcher while the mode is on";
    // The flag is static and outlives this test's engine, so it is put back for later tests in the
    // same process.
    AdmobLogs::LogsEnabled = false;
}
