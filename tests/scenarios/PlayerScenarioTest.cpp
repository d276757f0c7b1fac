#include "app/HeadlessRunFixture.h"
#include "platform/store/SettingsStore.h"

#include "scenes/desert/DesertLayout.h"
#include "scenes/prefabs/PlayerPrefab.h"

#include <cmath>

// Level 4 out over the dunes: run forward with Left Shift held until the pool is spent.
TEST_F(HeadlessRun, RunningUntilExhaustedTakesFiveSecondsAndEndsPanting) {
    ASSERT_EQ(Run("--level 4 --quit-after 30 --script " + Scenario("stamina.json")), 0)
        << "the script reached its end";
    std::vector<JsonValue> trace = Trace();
    // Step 2 holds the run key.
    const double run = TimeOf(trace, "script", "\"step\":2,\"status\":\"done\"");
    const double exhausted = TimeOf(trace, "stamina", "\"state\":\"exhausted\"");
    ASSERT_GT(run, 0.0);
    EXPECT_NEAR(exhausted - run, 5.0, 0.1);
    EXPECT_EQ(TimeOf(trace, "sound", "\"clip\":\"PlayerPant\""), exhausted);
    EXPECT_EQ(Count("stamina"), 1) << "not recovered while the key is still down";
    EXPECT_EQ(Count("script", "\"failed\""), 0);
}

// Level 3 by the watch tower: walk to the post at the foot of its stairs, look at it, press F.
TEST_F(HeadlessRun, TheWatchTowersStairsPostTakesThePlayerOntoThePlatform) {
    ASSERT_EQ(Run("--level 3 --quit-after 60 --script " + Scenario("stairs.json")), 0)
        << "the script reached its end";
    std::vector<JsonValue> trace = Trace();
    const JsonValue* probe = nullptr;
    for (const JsonValue& e : trace)
        if (e.Member("ev")->AsString() == "probe") probe = &e;
    ASSERT_NE(probe, nullptr);
    const JsonValue& at = *probe->Member("position");
    const double tower[] = {DesertLayout::kWatchTower.x, DesertLayout::kWatchTower.z};
    EXPECT_NEAR(at.At(1).AsDouble(), DesertLayout::kTowerHeight + kPlayerHeight / 2, 0.05) << probe->Dump();
    EXPECT_LT(std::hypot(at.At(0).AsDouble() - tower[0], at.At(2).AsDouble() - tower[1]), 4.0)
        << "on the platform, not on the landing or the steps";
    EXPECT_EQ(Count("fade", "\"dir\":\"in\""), 1);
    EXPECT_EQ(Count("script", "\"failed\""), 0);
}

// Level 4 with the rifle, aimed at the sand: six presses of fire 2.5 s apart. Five shots leave the magazine
// empty (the fifth's reload fails), the sixth only clicks.
TEST_F(HeadlessRun, TheRifleFiresFiveShotsAndThenClicksDry) {
    ASSERT_EQ(Run("--level 4 --quit-after 30 --script " + Scenario("rifle.json")), 0)
        << "the script reached its end";
    std::vector<JsonValue> trace = Trace();
    EXPECT_EQ(Count("shot"), 5);
    for (int left = 0; left < 5; ++left)
        EXPECT_EQ(Count("shot", "\"bullets\":" + std::to_string(left)), 1) << left << " left";
    EXPECT_EQ(Count("sound", "\"clip\":\"RifleShot\""), 5);
    EXPECT_EQ(Count("sound", "\"clip\":\"RifleReload\""), 4) << "no reload after the last bullet";
    EXPECT_EQ(Count("log", "Can't Reload Weapon!"), 1);
    EXPECT_EQ(Count("damage"), 0) << "sand takes no damage";

    const double click = TimeOf(trace, "sound", "\"clip\":\"RifleEmpty\",\"source\":\"RifleModel\",\"oneShot\":true");
    EXPECT_GT(click, TimeOf(trace, "shot", "\"bullets\":0"));
    EXPECT_EQ(Count("sound", "\"clip\":\"RifleEmpty\""), 1);
    EXPECT_EQ(TimeOf(trace, "log", "Sniper Bullets Are Empty!"), click);
    EXPECT_EQ(Count("script", "\"failed\""), 0);
    EXPECT_EQ(Count("rumble"), 5) << "the pad rumbles with each shot, not with the dry click";
    EXPECT_EQ(TimeOf(trace, "rumble"), TimeOf(trace, "shot"));

    // Switched off in the settings, the pad stays still.
    {
        std::unique_ptr<SettingsStore> store = SettingsStore::Open((dir / "data").string());
        store->SetFloat("Settings.Rumble", 0.0f);
    }
    ASSERT_EQ(Run("--level 4 --quit-after 30 --script " + Scenario("rifle.json")), 0);
    EXPECT_EQ(Count("shot"), 5);
    EXPECT_EQ(Count("rumble"), 0);
}
