#include "app/HeadlessRunFixture.h"

#include "level/Radio.h"
#include "scenes/prefabs/EnemyPrefab.h"

namespace {
// Level 8 played headless with a script from tests/scenarios; the trace it leaves.
class EnemyScenario : public HeadlessRun {
protected:
    void Play(const std::string& script) {
        ASSERT_EQ(Run("--level 8 --quit-after 120 --script " + Scenario(script)), 0)
            << "the script reached its end";
        trace = Trace();
        EXPECT_EQ(Count("script", "\"failed\""), 0);
    }
    double At(const std::string& kind, const std::string& fragment = "") {
        return TimeOf(trace, kind, fragment);
    }
    double State(const char* trigger) {
        return At("enemy", "\"event\":\"state\",\"trigger\":\"" + std::string(trigger) + "\"");
    }
    /// The first event of `kind` with `fragment` at or after `from`; -1 when none.
    double After(double from, const std::string& kind, const std::string& fragment = "") {
        for (const JsonValue& e : trace)
            if (e.Member("t")->AsDouble() >= from && e.Member("ev")->AsString() == kind &&
                e.Dump().find(fragment) != std::string::npos)
                return e.Member("t")->AsDouble();
        return -1.0;
    }

    std::vector<JsonValue> trace;
};

constexpr double kFrame = 1.0 / 60.0 + 1e-6;
// The attack clip's hit, at the enemy's authored attack speed.
constexpr double kAttackHit = 0.62;
// The animator's 0.2 s fade into the run, played at the attack speed.
constexpr double kRunFadeAtAttackSpeed = 0.1;
} // namespace

// Walk out to a waypoint on the enemy's circuit and stand there: it comes round, sees the player, chases
// with its music, attacks within range and the kill camera takes over; the hit freezes it and the
// level-failed panel follows.
TEST_F(EnemyScenario, LevelEightWalkingIntoTheEnemysViewIsDeadly) {
    Play("level8_killed.json");
    const double seen = At("enemy", "\"event\":\"sighting\"");
    ASSERT_GT(seen, 0.0);
    EXPECT_EQ(State("isChasing"), seen);
    EXPECT_EQ(At("log", "Player is being Chased!"), seen);
    const double attack = State("isAttacking");
    ASSERT_GT(attack, seen);
    const double music = At("sound", "\"clip\":\"EnemyChase\",\"source\":\"Enemy\"");
    EXPECT_GT(music, seen);
    EXPECT_LT(music, attack);
    EXPECT_EQ(At("killcam", "\"event\":\"start\""), attack);
    const double hit = At("killcam", "\"event\":\"hit\"");
    // Seen as close as it sees, it lunges while still turning into its run, which finishes first.
    EXPECT_GE(hit - attack, kAttackHit - 2 * kFrame);
    EXPECT_LE(hit - attack, kAttackHit + kRunFadeAtAttackSpeed + 2 * kFrame);
    EXPECT_EQ(At("log", "Player Is Dead!"), hit);
    EXPECT_EQ(At("rumble", "\"strength\":1.0"), hit) << "the pad rumbles on the kill";
    EXPECT_NEAR(At("panel", "\"name\":\"LevelFail\",\"open\":true") - hit, EnemyPrefab::kFailPanelDelay,
                kFrame);
    EXPECT_EQ(Count("level_complete"), 0);
}

// Use the radio and stay by it: a few seconds after the call the enemy comes running to the house, its music
// and running steps ahead of it; it finds the player in the back room, and the kill follows before help is
// promised.
TEST_F(EnemyScenario, LevelEightAPlayerWhoStaysByTheRadioIsFound) {
    Play("level8_found.json");
    const double used = At("sound", "\"clip\":\"RadioWorking\",\"source\":\"Radio\"");
    ASSERT_GT(used, 0.0);
    const double sent = At("enemy", "\"event\":\"sent\"");
    EXPECT_NEAR(sent - used, EnemyPrefab::kRadioHeardAfter, kFrame) << "it hears the call";
    EXPECT_EQ(After(used, "enemy", "\"trigger\":\"isChasing\""), sent) << "and comes running";
    const double music = At("sound", "\"clip\":\"EnemyChase\",\"source\":\"Enemy\"");
    const double seen = At("enemy", "\"event\":\"sighting\"");
    ASSERT_GT(seen, used);
    EXPECT_GT(seen - music, 3.0) << "warned well before it is seen";
    EXPECT_GT(After(music, "sound", "\"clip\":\"EnemyStep_"), 0.0);
    EXPECT_LT(After(music, "sound", "\"clip\":\"EnemyStep_"), seen);
    const double attack = After(seen, "enemy", "\"trigger\":\"isAttacking\"");
    ASSERT_GT(attack, 0.0);
    EXPECT_NEAR(After(attack, "killcam", "\"event\":\"hit\"") - attack, kAttackHit, 2 * kFrame)
        << "the attack lands although it came running";
    EXPECT_LT(seen - used, Radio::kHelpMessageAfter) << "found before help is promised";
    EXPECT_EQ(Count("level_complete"), 0);
}

// Use the radio, then slip into the front room's corner beside the door: the enemy runs past to the radio and
// searches the back room, and help comes before it turns round.
TEST_F(EnemyScenario, LevelEightAPlayerWhoHidesBesideTheDoorIsPassedBy) {
    Play("level8_hidden.json");
    const double sent = At("enemy", "\"event\":\"sent\"");
    ASSERT_GT(sent, 0.0);
    const double searching = After(sent, "enemy", "\"trigger\":\"isIdle\"");
    ASSERT_GT(searching, sent) << "it came to the radio";
    EXPECT_EQ(Count("enemy", "\"event\":\"sighting\""), 0);
    EXPECT_GT(At("panel", "\"name\":\"LevelComplete\",\"open\":true"), searching);
    EXPECT_EQ(Count("killcam"), 0);
}

// Shot with the rifle during a chase, the enemy screams, runs off to a far point and vanishes; brought back
// and ordered to chase, it first jumps to a random reachable point, then chases.
TEST_F(EnemyScenario, AShotEnemyScreamsFleesVanishesAndRespawnsBeforeItsNextChase) {
    Play("enemy_flee.json");
    const double chase = State("isChasing");
    const double shot = State("isDamaged");
    ASSERT_GT(chase, 0.0);
    ASSERT_GT(shot, chase);
    EXPECT_EQ(At("shot", "\"object\":\"Enemy\",\"bullets\":4"), shot) << "the rifle's first shot hit it";
    EXPECT_EQ(At("damage", "\"object\":\"Enemy\""), shot);
    EXPECT_EQ(Count("damage"), 1);
    EXPECT_EQ(At("sound", "\"clip\":\"EnemyScream_1\",\"source\":\"Enemy\""), shot);
    const double flee = At("enemy", "\"event\":\"flee\"");
    EXPECT_GE(flee - shot, 3.2 - kFrame);
    EXPECT_EQ(After(flee, "enemy", "\"trigger\":\"isChasing\""), flee) << "it runs off";
    const double gone = At("enemy", "\"event\":\"vanish\"");
    ASSERT_GT(gone, flee);
    const double spawn = At("enemy", "\"event\":\"spawn\"");
    ASSERT_GT(spawn, gone);
    EXPECT_EQ(After(gone, "log", "Player is being Chased!"), spawn);
    EXPECT_EQ(After(gone, "enemy", "\"trigger\":\"isChasing\""), spawn)
        << "the chase starts from the new point";
    EXPECT_EQ(Count("enemy", "\"event\":\"spawn\""), 1) << "no respawn before the enemy was gone";
}
