/*
 * Drives the notification service with a fake clock and a recorder in place of the desktop, then
 * starts a second service on the same engine to see what the first one left in the settings store.
 */
#include "EngineFixture.h"

#include "platform/notify/DesktopNotifications.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"
#include "platform/time/WallClock.h"

namespace {
class DesktopNotificationsTest : public EngineFixture {
protected:
    // The clock source captures the fixture, so it is dropped here before WallClock could call
    // into a destroyed object.
    ~DesktopNotificationsTest() override { WallClock::SetSource({}); }
    std::time_t now = 1'800'000'000;
    std::vector<std::string> shown;
    DesktopNotifications::Show Recorder() {
        return [this](const std::string& title, const std::string&) {
            shown.push_back(title);
            return true;
        };
    }
};
} // namespace

// The schedule lives in the settings store; what falls due while the game runs is shown once, and what is
// still pending waits in the store for the next start.
TEST_F(DesktopNotificationsTest, DueNotificationsAreShownOnceAndTheRestWaitInTheStore) {
    WallClock::SetSource([this] { return now; });
    {
        DesktopNotifications service(engine, "Game", Recorder());
        service.Initialize(true);
        service.Schedule({"Soon", "a", std::chrono::seconds(60), "icon_0", "icon_1", ""});
        service.Schedule({"Later", "b", std::chrono::hours(24), "icon_0", "icon_1", ""});
        service.Poll();
        EXPECT_TRUE(shown.empty());
        // One second past the 60-second delay; the second poll that follows must not show Soon
        // again.
        now += 61;
        service.Poll();
        service.Poll();
        EXPECT_EQ(shown, std::vector<std::string>{"Soon"});
    }
    DesktopNotifications nextStart(engine, "Game", Recorder());
    // Initialize(false) leaves the loaded entry pending, while Initialize(true) below empties both
    // the list and the stored array.
    nextStart.Initialize(false);
    ASSERT_EQ(nextStart.PendingNotifications().size(), 1u);
    EXPECT_EQ(nextStart.PendingNotifications()[0].title, "Later");
    nextStart.Initialize(true);
    EXPECT_TRUE(nextStart.PendingNotifications().empty());
    EXPECT_EQ(SettingsSystem::Of(engine).Store().GetString(DesktopNotifications::kStoreKey), "[]");
}
