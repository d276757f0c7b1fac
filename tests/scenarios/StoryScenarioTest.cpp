#include "app/HeadlessRunFixture.h"

#include "core/GameData.h"
#include "platform/store/SettingsStore.h"
#include "scenes/prefabs/EnemyPrefab.h"

namespace {
// Plays one level headless with its script from tests/scenarios and checks the trace it leaves.
class StoryScenario : public HeadlessRun {
protected:
    void Play(int level) {
        const std::string script = std::string(WICKMAW_SOURCE_DIR) + "/tests/scenarios/level" + std::to_string(level) + ".json";
        ASSERT_EQ(Run("--level " + std::to_string(level) + " --quit-after 120 --script " + script), 0)
            << "the script reached its end";
        trace = Trace();
        start = TimeOf(trace, "level", "\"number\":" + std::to_string(level));
        ASSERT_GE(start, 0.0);
        complete = At("panel", "\"name\":\"LevelComplete\",\"open\":true");
        ASSERT_GT(complete, start);
        EXPECT_EQ(At("level_complete", "\"number\":" + std::to_string(level)), complete);
        EXPECT_EQ(Count("script", "\"failed\""), 0);
    }
    double At(const std::string& kind, const std::string& fragment = "") { return TimeOf(trace, kind, fragment); }
    double Line(const std::string& text) { return At("subtitle", "\"text\":\"" + text + "\""); }
    /// The next level is unlocked and stored when the panel opens.
    void ExpectUnlocked(int levels) {
        EXPECT_EQ(At("unlock", "\"levels\":" + std::to_string(levels)), complete);
        EXPECT_EQ(At("save", "\"key\":\"GameData\""), complete);
    }

    std::vector<JsonValue> trace;
    double start = -1.0, complete = -1.0;
};

constexpr double kFrame = 0.05;
} // namespace

// Walk into the mud house's back room, look at the radio and press F: it only crackles.
TEST_F(StoryScenario, LevelTwoTheRadioDoesNotWork) {
    Play(2);
    EXPECT_NEAR(Line("There is some peace now!") - start, 5.0, kFrame);
    EXPECT_NEAR(Line("I need to find something in this big muddy house.") - start, 11.0, kFrame);
    EXPECT_NEAR(At("hint_add", "\"type\":\"Radio\",\"slot\":0"), start, kFrame);
    const double used = At("sound", "\"clip\":\"RadioNotWorking\",\"source\":\"Radio\"");
    ASSERT_GT(used, start);
    EXPECT_EQ(At("hint_remove", "\"type\":\"Radio\""), used);
    EXPECT_NEAR(Line("I don't think this radio serves any purpose.") - used, 2.0, kFrame);
    EXPECT_NEAR(complete - used, 7.0, kFrame);
    ExpectUnlocked(3);
}

// Climb the whistle tower and press E on its platform: the whistle, the roar 6 s later, the panel 8 s after.
TEST_F(StoryScenario, LevelSixTheWhistleWakesTheCreature) {
    Play(6);
    EXPECT_GE(At("hint_add", "\"type\":\"WhistleTower\",\"slot\":0"), start);
    const double inside = At("hint_remove", "\"type\":\"WhistleTower\"");
    const double blown = At("sound", "\"clip\":\"Whistle\",\"source\":\"SFX-Source\"");
    ASSERT_GT(inside, start);
    EXPECT_GT(blown, inside) << "blown on the platform";
    EXPECT_NEAR(At("sound", "\"clip\":\"WickmawAwake\",\"source\":\"MonsterRoar\"") - blown, 6.0, kFrame);
    EXPECT_NEAR(complete - blown, 14.0, kFrame);
    ExpectUnlocked(7);
}

// Back to the radio at night, unseen by the enemy walking its circuit outside: it works, help is coming, and
// the level ends 21 s after the interaction. The radio carries: a few seconds later the enemy comes running
// for it, its music and steps ahead of it, and the player, running out of the house and away at once, gets
// away.
TEST_F(StoryScenario, LevelEightTheRadioCallsForHelp) {
    Play(8);
    EXPECT_GT(Count("enemy", "\"trigger\":\"isWalking\""), 0) << "the enemy is out there";
    EXPECT_EQ(Count("enemy", "\"event\":\"sighting\""), 0) << "neither the way to the radio nor the way out";
    EXPECT_NEAR(Line("I should take another look at that radio!") - start, 6.0, kFrame);
    const double used = At("sound", "\"clip\":\"RadioWorking\",\"source\":\"Radio\"");
    ASSERT_GT(used, start);
    EXPECT_EQ(At("hint_remove", "\"type\":\"Radio\""), used);
    const double sent = At("enemy", "\"event\":\"sent\"");
    EXPECT_NEAR(sent - used, EnemyPrefab::kRadioHeardAfter, kFrame) << "the radio calls the enemy to the house";
    EXPECT_NEAR(At("sound", "\"clip\":\"EnemyChase\""), sent, 0.2) << "its music warns of it at once";
    EXPECT_NEAR(Line("I think it's working!") - used, 2.0, kFrame);
    EXPECT_NEAR(Line("I believe that the radio station spotted me and they're sending a team to help me.") - used, 11.0,
                kFrame);
    EXPECT_NEAR(complete - used, 21.0, kFrame);
    ExpectUnlocked(9);
}

// The Wickmaw walks its circuit well within the rifle's reach of the spawn point: the player zooms in and
// shoots it, shoots the body once more, then walks to the finish point. The creature falls screaming at the
// first hit and its hint goes, the second does nothing; the two lines come 9 s and 16 s after the kill, the
// finish hint is shown and retired, the 5 s fade, then the panel of the last level; LevelsUnlocked stays 9.
TEST_F(StoryScenario, LevelNineEndsAtTheFinishPoint) {
    const fs::path data = dir / "data";
    {
        auto store = SettingsStore::Open(data.string());
        store->SetString("GameData", "{\"SelectedLevel\":9,\"LevelsUnlocked\":9}");
        ASSERT_TRUE(store->Flush());
    }
    Play(9);
    const double killed = At("creature", "\"object\":\"Wickmaw\",\"event\":\"death\"");
    ASSERT_GT(killed, start);
    EXPECT_GT(At("zoom", "\"dir\":\"in\""), start);
    EXPECT_EQ(At("damage", "\"object\":\"Wickmaw\""), killed) << "killed by the rifle";
    EXPECT_EQ(At("shot", "\"bullets\":4"), killed);
    EXPECT_EQ(At("sound", "\"clip\":\"WickmawScream\",\"source\":\"Wickmaw\""), killed);
    EXPECT_EQ(At("hint_remove", "\"type\":\"Wickmaw\""), killed);
    const double again = At("shot", "\"bullets\":3");
    ASSERT_GT(again, killed);
    EXPECT_EQ(Count("damage", "\"object\":\"Wickmaw\""), 2) << "the second shot hits the body too";
    EXPECT_EQ(Count("creature", "death"), 1);
    EXPECT_EQ(Count("sound", "WickmawScream"), 1);
    EXPECT_EQ(Count("hint_remove", "\"type\":\"Wickmaw\""), 1);
    EXPECT_NEAR(Line("He wasn't even able to see me!\\n I think it's because I broke his lamp.") - killed, 9.0, kFrame);
    EXPECT_NEAR(Line("Perhaps, that lamp was his full power.\\nWell, this place is not safe. I must go back!") - killed,
                16.0, kFrame);
    EXPECT_NEAR(At("hint_add", "\"type\":\"FinishPoint\",\"slot\":1") - killed, 16.0, kFrame);
    EXPECT_NEAR(At("hint_show", "\"type\":\"FinishPoint\"") - killed, 16.0, kFrame);
    const double reached = At("fade", "\"dir\":\"in\",\"duration\":5.0");
    ASSERT_GT(reached, killed + 16.0);
    EXPECT_EQ(At("hint_remove", "\"type\":\"FinishPoint\""), reached);
    EXPECT_NEAR(complete - reached, 5.0, kFrame);
    // The last level: the Next button is blocked, nothing is unlocked or saved (the services keep their own
    // keys, such as the notification schedule).
    EXPECT_EQ(Count("unlock"), 0);
    EXPECT_EQ(Count("save", "\"key\":\"GameData\""), 0);
    auto store = SettingsStore::Open(data.string());
    EXPECT_EQ(GameData::FromJson(store->GetString("GameData"))->LevelsUnlocked, 9);
}

// The rifle lies by the crate at night: the player picks it up, pays for a hint, which now points at the
// dummy lamp, walks toward the lamp, zooms in and shoots it out; the panel opens 5 s later. A second shot at
// the spent lamp does nothing: no second shatter, no second hint removal.
TEST_F(StoryScenario, LevelSevenTheDummyLampIsShotOut) {
    Play(7);
    EXPECT_NEAR(At("hint_add", "\"type\":\"Sniper\",\"slot\":0"), start, kFrame);
    EXPECT_NEAR(At("hint_add", "\"type\":\"DummyLamp\",\"slot\":1"), start, kFrame);
    const double taken = At("item", "\"equipped\":\"Sniper\"");
    ASSERT_GT(taken, start);
    EXPECT_EQ(At("hint_remove", "\"type\":\"Sniper\""), taken);
    EXPECT_NEAR(Line("Now I have to go back quickly.") - taken, 0.0, kFrame);
    const double shown = At("hint_show");
    EXPECT_GT(shown, taken);
    EXPECT_EQ(At("hint_show", "\"type\":\"DummyLamp\""), shown) << "the rifle's hint went; the lamp is next";

    const std::string glow = "\"object\":\"Level7/Props/DummyLamp/Lamp/LampGlow\",\"active\":";
    const double zoomed = At("zoom", "\"dir\":\"in\"");
    ASSERT_GT(zoomed, shown);
    EXPECT_GT(At("probe", glow + "true"), zoomed) << "lit until the shot";
    const double hit = At("damage", "\"object\":\"DummyLamp\"");
    ASSERT_GT(hit, zoomed);
    EXPECT_EQ(At("shot", "\"bullets\":4"), hit);
    EXPECT_EQ(At("sound", "\"clip\":\"WickmawShot\",\"source\":\"DummyLamp\""), hit);
    EXPECT_EQ(At("hint_remove", "\"type\":\"DummyLamp\""), hit);
    EXPECT_EQ(At("probe", glow + "false"), hit) << "the glow goes out with the hit";
    EXPECT_NEAR(complete - hit, 5.0, kFrame);

    const double again = At("shot", "\"bullets\":3");
    ASSERT_GT(again, hit);
    ASSERT_LT(again, complete) << "fired before the panel";
    EXPECT_EQ(Count("damage", "\"object\":\"DummyLamp\""), 2) << "the second shot hits the lamp too";
    EXPECT_EQ(Count("sound", "WickmawShot"), 1);
    EXPECT_EQ(Count("hint_remove", "DummyLamp"), 1);
    ExpectUnlocked(8);
    auto store = SettingsStore::Open((dir / "data").string());
    EXPECT_EQ(GameData::FromJson(store->GetString("GameData"))->LevelsUnlocked, 8);
}

// The rifle lies in a corner of one tower's platform, picked afresh each load: the walker climbs that tower's
// stairs to it, looks at it and presses F, which ends the level at once instead of arming the player.
TEST_F(StoryScenario, LevelThreeTheRifleIsFoundInATower) {
    Play(3);
    EXPECT_NEAR(At("hint_add", "\"type\":\"Sniper\",\"slot\":0"), start, kFrame);
    const double found = At("script", "\"step\":3,\"status\":\"done\"");
    EXPECT_NEAR(complete - found, 0.0, kFrame);
    EXPECT_EQ(Count("item", "Sniper"), 0) << "finding it ends the level; it is not taken";
    const JsonValue* spot = nullptr;
    for (const JsonValue& e : trace)
        if (e.Member("ev")->AsString() == "probe") spot = &e;
    ASSERT_NE(spot, nullptr);
    EXPECT_NEAR(spot->Member("position")->At(1).AsDouble(), 6.0, 0.01) << "on a platform: " << spot->Dump();
    ExpectUnlocked(4);
}

// The hunt: zoom in, shoot a circling bird, walk to where it fell, pick it up, carry it to the bonfire and
// cook it; the panel comes 7 s later.
TEST_F(StoryScenario, LevelFourTheBirdIsShotPickedUpAndCooked) {
    Play(4);
    EXPECT_NEAR(At("hint_add", "\"type\":\"FlyingBird\",\"slot\":0"), start, kFrame);
    EXPECT_NEAR(At("hint_add", "\"type\":\"DeadBird\",\"slot\":1"), start, kFrame);
    EXPECT_NEAR(At("hint_add", "\"type\":\"BoneFire\",\"slot\":2"), start, kFrame);
    const double zoomed = At("zoom", "\"dir\":\"in\"");
    EXPECT_EQ(At("panel", "\"name\":\"Scope\",\"open\":true"), zoomed);

    const double hit = At("damage", "\"object\":\"FlyingBird\"");
    ASSERT_GT(hit, zoomed);
    EXPECT_EQ(At("shot", "\"bullets\":4"), hit);
    EXPECT_EQ(At("hint_remove", "\"type\":\"FlyingBird\""), hit);
    EXPECT_EQ(At("hint_show", "\"type\":\"DeadBird\""), hit);
    EXPECT_EQ(Line("Gotcha!"), hit);
    EXPECT_NEAR(At("zoom", "\"dir\":\"out\"") - hit, 1.2, kFrame) << "the reload zooms out after a second";

    const double taken = At("item", "\"equipped\":\"DeadBird\"");
    ASSERT_GT(taken, hit);
    EXPECT_EQ(At("hint_remove", "\"type\":\"DeadBird\""), taken);
    EXPECT_NEAR(Line("Now I've to go back and cook it.") - taken, 0.0, kFrame);

    const double lit = At("sound", "\"clip\":\"BoneFire\",\"source\":\"BoneFire\"");
    ASSERT_GT(lit, taken);
    EXPECT_EQ(At("item", "\"equipped\":\"None\""), lit);
    EXPECT_EQ(At("hint_remove", "\"type\":\"BoneFire\""), lit);
    EXPECT_NEAR(Line("Once I eat it, I'll take a break.") - lit, 0.0, kFrame);
    EXPECT_NEAR(complete - lit, 7.0, kFrame);
    ExpectUnlocked(5);
}
