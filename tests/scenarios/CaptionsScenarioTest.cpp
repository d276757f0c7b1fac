#include "app/HeadlessRunFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
// The player turns captions on in the settings (captions_on.json), then plays a level with the same data
// folder: the setting has to come back from the store.
class CaptionsScenario : public HeadlessRun {
protected:
    void TurnCaptionsOn() {
        ASSERT_EQ(Run("--quit-after 20 --script " + Scenario("captions_on.json")), 0);
        ASSERT_EQ(Count("setting", "\"key\":\"Settings.Captions\",\"value\":1.0"), 1);
    }
    /// The caption events of `text`, in order.
    std::vector<JsonValue> Captions(const std::string& text) {
        std::vector<JsonValue> found;
        for (JsonValue& e : Trace())
            if (e.Member("ev")->AsString() == "caption" && e.Member("text")->AsString() == text)
                found.push_back(e);
        return found;
    }
    /// The direction of the first caption of `text` after `time`.
    double DirectionAfter(const std::vector<JsonValue>& captions, double time) {
        for (const JsonValue& e : captions)
            if (e.Member("t")->AsDouble() > time && e.Has("direction"))
                return e.Member("direction")->AsDouble();
        ADD_FAILURE() << "no caption after " << time;
        return 0.0;
    }
    static double Turn(double from, double to) { return std::remainder(to - from, 360.0); }
};
} // namespace

// In level 5 the player stands by the start and faces +X, -X and +Z in turn: the whispering from the hut
// turns with them, half round between the opposite faces and a quarter round to the third.
TEST_F(CaptionsScenario, LevelFiveTheWhisperingTurnsAsThePlayerTurns) {
    TurnCaptionsOn();
    ASSERT_EQ(Run("--level 5 --quit-after 30 --script " + Scenario("level5_captions.json")), 0);
    EXPECT_EQ(Count("script", "\"failed\""), 0);
    const std::vector<JsonValue> trace = Trace();
    const std::vector<JsonValue> whispering = Captions("[whispering]");
    ASSERT_FALSE(whispering.empty());
    EXPECT_GT(whispering[0].Member("loudness")->AsDouble(), 0.0);
    const double east = DirectionAfter(whispering, TimeOf(trace, "script", "\"step\":2,"));
    const double west = DirectionAfter(whispering, TimeOf(trace, "script", "\"step\":3,"));
    const double north = DirectionAfter(whispering, TimeOf(trace, "script", "\"step\":4,"));
    EXPECT_NEAR(std::fabs(Turn(east, west)), 180.0, 3.0);
    EXPECT_NEAR(Turn(west, north), -90.0, 3.0) << "facing +Z is a quarter turn left of facing -X";
    EXPECT_EQ(Count("caption", "[footsteps, running]"), 0) << "no enemy in level 5";
}

// In level 8 the player walks into the enemy's round and is caught: its walk is captioned as footsteps, and
// from the sighting to the hit its running steps, louder as it closes in.
TEST_F(CaptionsScenario, LevelEightTheEnemysFootstepsAreCaptionedAsItClosesIn) {
    TurnCaptionsOn();
    ASSERT_EQ(Run("--level 8 --quit-after 120 --script " + Scenario("level8_killed.json")), 0);
    EXPECT_EQ(Count("script", "\"failed\""), 0);
    const std::vector<JsonValue> trace = Trace();
    const double sighted = TimeOf(trace, "enemy", "sighting");
    const double hit = TimeOf(trace, "killcam", "\"hit\"");
    ASSERT_GT(sighted, 0.0);
    ASSERT_GT(hit, sighted);
    std::vector<double> loudness;
    for (const JsonValue& e : Captions("[footsteps, running]")) {
        const double t = e.Member("t")->AsDouble();
        if (t >= sighted && t <= hit) loudness.push_back(e.Member("loudness")->AsDouble());
        EXPECT_TRUE(e.Has("direction")) << "the enemy's steps come from somewhere";
    }
    ASSERT_GE(loudness.size(), 2u);
    EXPECT_GT(loudness.back(), loudness.front() + 0.3);
    // Before the sighting it walks its round, and its steps say so.
    for (const JsonValue& e : Captions("[footsteps, running]"))
        EXPECT_GE(e.Member("t")->AsDouble(), sighted) << "no running before the chase";
    const std::vector<JsonValue> walking = Captions("[footsteps]");
    ASSERT_FALSE(walking.empty());
    EXPECT_LT(walking.front().Member("t")->AsDouble(), sighted);
}
