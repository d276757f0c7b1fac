#include "app/HeadlessRunFixture.h"

#include <string>
#include <vector>

namespace {
// One frame of 1/60 s either way: waits and line delays land on frame boundaries.
constexpr double kFrame = 1.0 / 60.0 + 1e-6;

std::vector<std::string> Stages(const std::vector<JsonValue>& trace) {
    std::vector<std::string> stages;
    for (const JsonValue& e : trace)
        if (e.Member("ev")->AsString() == "scare") stages.push_back(e.Member("stage")->AsString());
    return stages;
}
} // namespace

// Plays level 5 as a player would: follow the whispering to the hut, step in, turn round to face the
// doorway (world +X), then walk out toward what hangs from the dead tree until the level completes.
TEST_F(HeadlessRun, LevelFiveFromTheWhisperingHutToLevelComplete) {
    std::string script = std::string(WICKMAW_SOURCE_DIR) + "/tests/scenarios/level5.json";
    ASSERT_EQ(Run("--level 5 --quit-after 120 --script " + script), 0) << "the script reached its end";
    std::vector<JsonValue> trace = Trace();
    EXPECT_EQ(Count("script", "\"failed\""), 0);
    EXPECT_EQ(Count("caption"), 0) << "captions are off unless the player turns them on";

    EXPECT_EQ(Stages(trace),
              (std::vector<std::string>{"entered", "seen", "decor_swing", "decor_settle", "decor_flee"}));
    // Level time counts from the gameplay scene's load, in game time.
    const double loaded = TimeOf(trace, "scene", "\"name\":\"GamePlay\"");
    for (const JsonValue& e : trace) {
        if (e.Member("ev")->AsString() != "scare") continue;
        EXPECT_NEAR(e.Member("levelTime")->AsDouble(), e.Member("gt")->AsDouble() - loaded, 1e-3) << e.Dump();
    }

    EXPECT_GE(TimeOf(trace, "hint_add", "\"type\":\"Whispers\",\"slot\":0"), 0.0);
    EXPECT_GE(TimeOf(trace, "hint_add", "\"type\":\"MovingDecor\",\"slot\":1"), 0.0);
    EXPECT_GE(TimeOf(trace, "sound", "\"clip\":\"Whisper\",\"source\":\"DoorJumpScare\""), 0.0);

    const double entered = TimeOf(trace, "scare", "entered");
    EXPECT_EQ(TimeOf(trace, "hint_remove", "Whispers"), entered);
    EXPECT_EQ(TimeOf(trace, "sound", "\"clip\":\"WhisperStop\""), entered);

    const double seen = TimeOf(trace, "scare", "seen");
    EXPECT_GT(seen, entered);
    EXPECT_EQ(TimeOf(trace, "sound", "\"clip\":\"DecorShowUp\""), seen);
    EXPECT_NEAR(TimeOf(trace, "subtitle", "What the heck was that!"), seen, kFrame);
    EXPECT_NEAR(TimeOf(trace, "subtitle", "I need to figure out, what's happening in this desert!") - seen,
                5.0, kFrame);
    // The piece takes a quarter second to jerk round before the decor starts swinging.
    EXPECT_NEAR(TimeOf(trace, "scare", "decor_swing") - seen, 0.25, 2 * kFrame);
    EXPECT_EQ(TimeOf(trace, "sound", "\"clip\":\"DecorSwing\""), TimeOf(trace, "scare", "decor_swing"));

    // From coming within 7 units to the level-complete panel: 3 + 12 + 4 seconds.
    const double settled = TimeOf(trace, "scare", "decor_settle");
    ASSERT_GT(settled, seen);
    EXPECT_EQ(TimeOf(trace, "hint_remove", "MovingDecor"), settled);
    EXPECT_NEAR(TimeOf(trace, "scare", "decor_flee") - settled, 3.0, kFrame);
    EXPECT_EQ(TimeOf(trace, "sound", "\"clip\":\"DecorFlee\""), TimeOf(trace, "scare", "decor_flee"));
    EXPECT_NEAR(TimeOf(trace, "subtitle", "Now I'm scared of the wilderness.") - settled, 7.0, kFrame);
    EXPECT_NEAR(TimeOf(trace, "subtitle", "It's better to leave it as a nightmare.") - settled, 15.0, kFrame);
    const double complete = TimeOf(trace, "panel", "\"name\":\"LevelComplete\",\"open\":true");
    EXPECT_NEAR(complete - settled, 19.0, kFrame);

    EXPECT_EQ(TimeOf(trace, "level_complete", "\"number\":5"), complete);
    EXPECT_EQ(TimeOf(trace, "unlock", "\"levels\":6"), complete);
    EXPECT_GE(TimeOf(trace, "save", "\"key\":\"GameData\""), complete);
}
