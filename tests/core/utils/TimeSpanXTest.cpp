/*
 * Tests expiry periods and login stamps against a clock that the tests move by hand. Stamps are
 * kept as text in the settings store, so a test changes the time between calls and sees how the
 * stored stamp is judged, replaced or rejected.
 */
#include "EngineFixture.h"

#include "core/utils/TimeSpanX.h"
#include "platform/log/LogRecorder.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"
#include "platform/time/WallClock.h"

using namespace Ombrel::Utils;
using namespace std::chrono_literals;

namespace {
class TimeStamps : public EngineFixture {
protected:
    // The clock reads the member on each call, so changing it moves the time. The source captures
    // this fixture, so the destructor has to remove it.
    TimeStamps() { WallClock::SetSource([this] { return now; }); }
    ~TimeStamps() override { WallClock::SetSource({}); }
    std::time_t now = 1'800'000'000;
};
} // namespace

TEST_F(TimeStamps, FirstTestExpiresAndStartsAPeriodThenCountsDown) {
    EXPECT_TRUE(TimeSpanX::isExpired(12h));
    EXPECT_FALSE(SettingsSystem::Of(engine).Store().GetString(TimeSpanX::EXPIRE_KEY, "").empty());
    now += 60;
    TimeSpan remaining{};
    EXPECT_FALSE(TimeSpanX::isExpired(12h, remaining));
    EXPECT_EQ(remaining, 12h - 1min);
}

TEST_F(TimeStamps, ExpiryIsStrictAndStartsTheNextPeriod) {
    TimeSpanX::isExpired(12h);
    std::string firstStamp = SettingsSystem::Of(engine).Store().GetString(TimeSpanX::EXPIRE_KEY, "");
    // Lands exactly on the boundary, 43200 seconds after the stamp; one more second expires it.
    now += 12 * 3600;
    EXPECT_FALSE(TimeSpanX::isExpired(12h)) << "exactly at the period's end is not yet expired";
    now += 1;
    TimeSpan remaining{};
    EXPECT_TRUE(TimeSpanX::isExpired(12h, remaining));
    EXPECT_EQ(remaining, 12h);
    EXPECT_NE(SettingsSystem::Of(engine).Store().GetString(TimeSpanX::EXPIRE_KEY, ""), firstStamp);
}

TEST_F(TimeStamps, LastLoginIsZeroWithoutAStampOrForAFutureOne) {
    EXPECT_EQ(TimeSpanX::LastLogin(), 0s);
    TimeSpanX::SaveTime();
    now += 90;
    EXPECT_EQ(TimeSpanX::LastLogin(), 90s);
    // The clock is now 910 seconds before the stamp, and the result is zero instead of a negative
    // span.
    now -= 1000;
    EXPECT_EQ(TimeSpanX::LastLogin(), 0s);
}

TEST_F(TimeStamps, StampsRoundTripAndGarbageCountsAsMissing) {
    EXPECT_EQ(TimeSpanX::Parse(TimeSpanX::Format(now)), now);
    // Covers an impossible month, missing seconds and a trailing character.
    for (const char* bad : {"", "yesterday", "2026-13-01 00:00:00", "2026-01-01 10:00", "2026-01-01 10:00:00x"})
        EXPECT_FALSE(TimeSpanX::Parse(bad)) << bad;
    SettingsSystem::Of(engine).Store().SetString(TimeSpanX::EXPIRE_KEY, "not a date");
    LogRecorder log;
    EXPECT_TRUE(TimeSpanX::isExpired(1h));
    EXPECT_EQ(log.Count("is not a time stamp"), 1);
    // The unreadable stamp has been replaced by a valid one.
    EXPECT_TRUE(TimeSpanX::Parse(SettingsSystem::Of(engine).Store().GetString(TimeSpanX::EXPIRE_KEY, "")));
}
