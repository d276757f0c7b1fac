/*
 * Runs one scripted headless playthrough, then judges it from the recorded event trace, comparing
 * event times with the level's start and its completion panel.
 */
#include "app/HeadlessRunFixture.h"

// Plays level 1 as a player would: wait for the opening lines, walk to the water, look at it, press F.
TEST_F(HeadlessRun, LevelOneFromStartToLevelComplete) {
    std::string script = std::string(WICKMAW_SOURCE_DIR) + "/tests/scenarios/level1.json";
    ASSERT_EQ(Run("--level 1 --quit-after 120 --script " + script), 0) << "the script reached its end";
    std::vector<JsonValue> trace = Trace();

    double start = TimeOf(trace, "level", "\"number\":1");
    ASSERT_GE(start, 0.0);
    // Delays count from the level event, so time spent before it does not matter; 0.05 s allows
    // three frames of 1/60 s.
    EXPECT_NEAR(TimeOf(trace, "subtitle", "I don't want to die of thirst in such heat!") - start, 1.0, 0.05);
    EXPECT_NEAR(TimeOf(trace, "subtitle", "I need water as soon as possible...") - start, 8.0, 0.05);
    EXPECT_GE(TimeOf(trace, "hint_add", "\"type\":\"Water\",\"slot\":0"), 0.0);

    double complete = TimeOf(trace, "panel", "\"name\":\"LevelComplete\",\"open\":true");
    ASSERT_GT(complete, start);
    // Exact equality is intended: completion and panel must carry the same timestamp, while the
    // save below may come later.
    EXPECT_EQ(TimeOf(trace, "level_complete", "\"number\":1"), complete);
    EXPECT_GE(TimeOf(trace, "unlock", "\"levels\":2"), 0.0);
    EXPECT_GE(TimeOf(trace, "save", "\"key\":\"GameData\""), complete);
    EXPECT_EQ(Count("script", "\"failed\""), 0);
}
