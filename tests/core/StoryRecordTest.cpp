/*
 * Reads a story record out of in-memory settings stores and checks what good, missing and unusable
 * text turns into, then how a play time is worded. The record is loaded, added to and marked
 * through the same store, so each later Load shows what was really written.
 */
#include "core/StoryRecord.h"

#include "platform/log/LogRecorder.h"
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

// An old store has neither key; unreadable or impossible values read as nothing done, and the GameData text is
// never touched.
TEST(StoryRecord, MissingOrBadKeysReadAsNotFinishedAndNothingPlayed) {
    struct Case {
        const char* finished;
        const char* seconds;
        bool isFinished;
        double played;
    };
    const Case cases[] = {
        {nullptr, nullptr, false, 0.0}, {"1", "90.5", true, 90.5}, {"0", "-40", false, 0.0},
        {"yes", "lots", false, 0.0},    {"2", "nan", false, 0.0},
    };
    LogRecorder quiet;
    for (const Case& c : cases) {
        auto store = SettingsStore::OpenInMemory();
        store->SetString("GameData", "{\"LevelsUnlocked\":9}");
        if (c.finished) store->SetString(StoryRecord::kFinishedKey, c.finished);
        if (c.seconds) store->SetString(StoryRecord::kSecondsKey, c.seconds);
        const StoryRecord record = StoryRecord::Load(*store);
        EXPECT_EQ(record.Finished, c.isFinished) << (c.finished ? c.finished : "missing");
        EXPECT_DOUBLE_EQ(record.SecondsPlayed, c.played) << (c.seconds ? c.seconds : "missing");
        StoryRecord::AddSecondsPlayed(*store, 30.0);
        // A negative amount is ignored: with 90.5 stored, adding 30 and then -5 reads 120.5. A row
        // with bad text counts up from 0 to 30.
        StoryRecord::AddSecondsPlayed(*store, -5.0);
        EXPECT_DOUBLE_EQ(StoryRecord::Load(*store).SecondsPlayed, c.played + 30.0);
        StoryRecord::MarkFinished(*store);
        EXPECT_TRUE(StoryRecord::Load(*store).Finished);
        EXPECT_EQ(store->GetString("GameData"), "{\"LevelsUnlocked\":9}");
    }
}

TEST(StoryRecord, TimePlayedIsShownInWholeMinutesAndHours) {
    // Minutes round to the nearest: 89 s is 1.48 and shows 1, 91 s is 1.52 and shows 2. 10 s would
    // round to 0 but shows 1, and 3599 s rounds to 60 minutes, shown as an hour with no minutes
    // part.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0 minutes"},       {10.0, "1 minute"},         {89.0, "1 minute"},
        {91.0, "2 minutes"},      {3599.0, "1 hour"},         {3660.0, "1 hour 1 minute"},
        {7500.0, "2 hours 5 minutes"},
    };
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(StoryRecord::ShownDuration(seconds), shown) << seconds;
}
