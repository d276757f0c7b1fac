#include "app/HeadlessRunFixture.h"

#include "core/GameData.h"
#include "core/StoryRecord.h"
#include "platform/store/SettingsStore.h"

#include <algorithm>

namespace {
constexpr int kLevels = 9;
const std::string kNext = "\"path\":\"HUD/LevelCompletePanel/Window/NextBtn\"";

// Plays the whole story in one run from a fresh data folder: each level's script from tests/scenarios, then
// the Next button of the level-complete panel, then the next level's script; after level 9, The End and the
// epilogue's Main menu. The rating card that opens over level 4's and level 9's panels covers their buttons, so
// story.json answers "Not now" first.
class WholeStory : public HeadlessRun {
protected:
    /// The trace of one run, each event as its JSON text with the run's data folder masked.
    std::vector<std::string> Play(const std::string& dataFolder) {
        const fs::path data = dir / dataFolder;
        EXPECT_EQ(Run("--level 1 --quit-after 900 --script " + Scenario("story.json"), data.string()), 0)
            << "the script reached its end\n"
            << Output();
        std::vector<std::string> lines;
        for (const JsonValue& e : Trace()) lines.push_back(Masked(e.Dump(), data.string()));
        return lines;
    }
    static std::string Masked(std::string line, const std::string& data) {
        for (size_t at = line.find(data); at != std::string::npos; at = line.find(data, at))
            line.replace(at, data.size(), "<data-dir>");
        return line;
    }
    int StoredLevelsUnlocked(const std::string& dataFolder) {
        auto store = SettingsStore::Open((dir / dataFolder).string());
        auto data = GameData::FromJson(store->GetString("GameData"));
        return data ? data->LevelsUnlocked : -1;
    }
};
} // namespace

// Every level starts, completes and unlocks the next one in order, entered through Next; the store ends
// with all nine levels unlocked.
TEST_F(WholeStory, PlaysLevelOneToNineThroughTheNextButton) {
    Play("data");
    const std::vector<JsonValue> trace = Trace();
    EXPECT_EQ(Count("script", "\"failed\""), 0);
    std::vector<double> nextClicks;
    for (const JsonValue& e : trace)
        if (e.Member("ev")->AsString() == "click" && e.Dump().find(kNext) != std::string::npos)
            nextClicks.push_back(e.Member("t")->AsDouble());
    ASSERT_EQ(nextClicks.size(), size_t(kLevels - 1));
    double previous = -1.0;
    for (int level = 1; level <= kLevels; ++level) {
        const std::string number = "\"number\":" + std::to_string(level);
        const double start = TimeOf(trace, "level", number);
        const double complete = TimeOf(trace, "level_complete", number);
        EXPECT_GT(start, previous) << "level " << level << " starts after the previous one ends";
        if (level > 1) {
            EXPECT_GT(nextClicks[level - 2], previous) << "Next pressed on level " << level - 1 << "'s panel";
            EXPECT_LT(nextClicks[level - 2], start) << "level " << level << " entered through Next";
        }
        EXPECT_GT(complete, start) << "level " << level << " is completed";
        if (level < kLevels)
            EXPECT_EQ(TimeOf(trace, "unlock", "\"levels\":" + std::to_string(level + 1)), complete) << level;
        previous = complete;
    }
    EXPECT_EQ(Count("level"), kLevels);
    EXPECT_EQ(Count("level_complete"), kLevels);
    EXPECT_EQ(Count("click", kNext + ",\"accepted\":true"), kLevels - 1);
    EXPECT_EQ(Count("rating_card", "\"stars\":0"), 2) << "the rating cards over level 4's and 9's panels are put away";
    EXPECT_EQ(StoredLevelsUnlocked("data"), kLevels);

    // After the last night: The End, the epilogue, the main menu; the store keeps the finished story and the
    // time played.
    const double epilogue = TimeOf(trace, "panel", "\"name\":\"Epilogue\"");
    EXPECT_GT(epilogue, previous);
    double menu = -1.0;
    for (const JsonValue& e : trace)
        if (e.Member("ev")->AsString() == "scene" && e.Dump().find("\"MainMenu\"") != std::string::npos)
            menu = e.Member("t")->AsDouble();
    EXPECT_GT(menu, epilogue) << "the epilogue leads to the main menu";
    auto store = SettingsStore::Open((dir / "data").string());
    const StoryRecord record = StoryRecord::Load(*store);
    EXPECT_TRUE(record.Finished);
    EXPECT_GT(record.SecondsPlayed, 60.0);
}

// Two runs with the same seed leave the same trace, event for event; only the data folder's path differs.
TEST_F(WholeStory, TheSameSeedGivesTheSameTrace) {
    const std::vector<std::string> first = Play("first");
    const std::vector<std::string> second = Play("second");
    ASSERT_FALSE(first.empty());
    for (size_t i = 0; i < std::min(first.size(), second.size()); ++i)
        ASSERT_EQ(first[i], second[i]) << "event " << i;
    EXPECT_EQ(first.size(), second.size());
    EXPECT_EQ(StoredLevelsUnlocked("second"), kLevels);
}
