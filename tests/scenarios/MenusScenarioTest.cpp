#include "app/HeadlessRunFixture.h"

#include "platform/store/SettingsStore.h"

namespace {
// The menus played headless with the scripts in tests/scenarios, read back from the trace.
class MenusScenario : public HeadlessRun {
protected:
    /// The trace's events of `kind`, in order.
    std::vector<JsonValue> Events(const std::string& kind) {
        std::vector<JsonValue> found;
        for (JsonValue& e : Trace())
            if (e.Member("ev")->AsString() == kind) found.push_back(e);
        return found;
    }
    /// The slider value the settings_read script finds at the menu.
    double SensitivityShown() {
        EXPECT_EQ(Run("--quit-after 20 --script " + Scenario("settings_read.json")), 0);
        std::vector<JsonValue> probes = Events("probe");
        if (probes.size() != 1 || !probes[0].Has("value")) {
            ADD_FAILURE() << "one probe of the slider";
            return -1.0;
        }
        return probes[0].Member("value")->AsDouble();
    }
};

struct Route {
    const char* to;
    bool fromGamePlay;
    bool secondLoading;
};
} // namespace

// Intro, main menu, loading, level selection (the locked level 2 refused), loading again, level 1.
TEST_F(MenusScenario, TheRouteFromTheIntroThroughTheMenusIntoLevelOne) {
    ASSERT_EQ(Run("--quit-after 60 --script " + Scenario("menus.json")), 0);
    EXPECT_EQ(Count("script", "\"failed\""), 0);
    EXPECT_EQ(Scenes(),
              (std::vector<std::string>{"Intro", "MainMenu", "Loading", "LevelSelection", "Loading", "GamePlay"}));
    const Route expected[] = {{"MainMenu", false, false},
                              {"Loading", false, false},
                              {"LevelSelection", false, false},
                              {"Loading", false, true},
                              {"GamePlay", false, true}};
    std::vector<JsonValue> routes = Events("route");
    ASSERT_EQ(routes.size(), std::size(expected));
    for (size_t i = 0; i < routes.size(); ++i) {
        EXPECT_EQ(routes[i].Member("to")->AsString(), expected[i].to) << i;
        EXPECT_EQ(routes[i].Member("FromGamePlay")->AsBool(), expected[i].fromGamePlay) << i;
        EXPECT_EQ(routes[i].Member("SecondLoading")->AsBool(), expected[i].secondLoading) << i;
        EXPECT_EQ(routes[i].Member("SelectedLevel")->AsInt(), 1) << i;
    }
    EXPECT_EQ(Count("click", "\"path\":\"LevelCanvas/LevelsPanel/Level2Btn\",\"accepted\":false"), 1);
    EXPECT_EQ(Count("click", "\"accepted\":true"), 3) << "Play, Story and Level 1";
    EXPECT_EQ(Count("log", "Selected Level : 1 , At Index : 0"), 1);
    EXPECT_EQ(Count("level", "\"number\":1"), 1);

    // Each loading screen stands for its half-second wait and five seconds of filling.
    const std::vector<JsonValue> trace = Trace();
    std::vector<double> sceneTimes;
    for (const JsonValue& e : trace)
        if (e.Member("ev")->AsString() == "scene") sceneTimes.push_back(e.Member("t")->AsDouble());
    ASSERT_EQ(sceneTimes.size(), 6u);
    EXPECT_NEAR(sceneTimes[3] - sceneTimes[2], 5.5, 0.1);
    EXPECT_NEAR(sceneTimes[5] - sceneTimes[4], 5.5, 0.1);
}

TEST_F(MenusScenario, ASensitivityChangedAndClosedIsThereAfterARestart) {
    ASSERT_EQ(Run("--quit-after 20 --script " + Scenario("settings_change.json")), 0);
    EXPECT_EQ(Count("script", "\"failed\""), 0);
    EXPECT_EQ(Count("setting", "\"key\":\"Sensitivity\""), 1);
    EXPECT_EQ(Count("save", "\"key\":\"GameData\""), 1) << "saved once, when the panel closed";
    EXPECT_NEAR(SensitivityShown(), 3.2, 1e-4);
}

TEST_F(MenusScenario, ASensitivityChangedWithThePanelStillOpenIsLostOnQuit) {
    {
        std::unique_ptr<SettingsStore> store = SettingsStore::Open((dir / "data").string());
        store->SetString("GameData", R"({"Sensitivity":2.5})");
        store->Flush();
    }
    ASSERT_EQ(Run("--quit-after 20 --script " + Scenario("settings_quit_open.json")), 0);
    EXPECT_EQ(Count("script", "\"failed\""), 0);
    EXPECT_EQ(Count("setting", "\"key\":\"Sensitivity\""), 1);
    EXPECT_EQ(Count("save", "\"key\":\"GameData\""), 0);
    EXPECT_NEAR(SensitivityShown(), 2.5, 1e-4);
}

// The field of view and the interact key changed on the settings screen, the panel closed, the game
// quit; the next run in level 1 sees the wider view, and G drinks the water where F no longer does.
TEST_F(MenusScenario, AFieldOfViewAndAKeyBindingSetInTheMenuHoldInTheNextRun) {
    ASSERT_EQ(Run("--quit-after 20 --script " + Scenario("settings_fov_keys.json")), 0);
    EXPECT_EQ(Count("script", "\"failed\""), 0);
    EXPECT_EQ(Count("setting", "\"key\":\"Settings.FieldOfView\""), 1);
    EXPECT_EQ(Count("setting", "\"value\":\"G\""), 1);

    ASSERT_EQ(Run("--level 1 --quit-after 120 --script " + Scenario("settings_fov_keys_play.json")), 0);
    EXPECT_EQ(Count("script", "\"failed\""), 0);
    std::vector<JsonValue> probes = Events("probe");
    ASSERT_EQ(probes.size(), 2u);
    ASSERT_TRUE(probes[0].Has("fieldOfView"));
    EXPECT_NEAR(probes[0].Member("fieldOfView")->AsDouble(), 82.0, 0.01);
    const std::vector<JsonValue> trace = Trace();
    const double completed = TimeOf(trace, "panel", "LevelComplete");
    ASSERT_GT(completed, 0.0);
    EXPECT_GT(completed, probes[1].Member("t")->AsDouble()) << "F, the old key, drank nothing";
}

// The whole way by keys alone and by pad buttons alone: a slider stepped and a switch flipped in the
// settings, kept when Escape (or the pad's east button) closes them, then level 1 started, paused and resumed.
TEST_F(MenusScenario, KeysAloneOrAPadAloneChangeASettingAndReachLevelOne) {
    for (const char* script : {"menus_keys.json", "menus_pad.json"}) {
        SCOPED_TRACE(script);
        ASSERT_EQ(Run("--quit-after 60 --script " + Scenario(script)), 0);
        EXPECT_EQ(Count("script", "\"failed\""), 0);
        EXPECT_EQ(Count("click", ""), 0) << "no script clicks: keys and buttons only";
        EXPECT_EQ(Scenes(),
                  (std::vector<std::string>{"Intro", "MainMenu", "Loading", "LevelSelection", "Loading", "GamePlay"}));
        EXPECT_EQ(Count("setting", "\"key\":\"Sensitivity\""), 2) << "two steps to the right";
        EXPECT_EQ(Count("setting", "\"key\":\"Settings.InvertY\",\"value\":1.0"), 1);
        EXPECT_EQ(Count("save", "\"key\":\"GameData\""), 1) << "saved when the panel closed";
        EXPECT_EQ(Count("level", "\"number\":1"), 1);
        EXPECT_EQ(Count("panel", "\"name\":\"Pause\",\"open\":true"), 1);
        EXPECT_EQ(Count("panel", "\"name\":\"Pause\",\"open\":false"), 1);
        EXPECT_GT(SensitivityShown(), 2.5) << "the stepped value is there after a restart";
        std::filesystem::remove_all(dir / "data");
    }
}

// Escape pauses the opening cut-scene; the pad's south button resumes it and its Start button pauses again.
TEST_F(MenusScenario, TheOpeningCutScenePausesByKeyAndByPad) {
    ASSERT_EQ(Run("--level 1 --quit-after 30 --script " + Scenario("cutscene_pause.json")), 0);
    EXPECT_EQ(Count("script", "\"failed\""), 0);
    EXPECT_EQ(Count("panel", "\"name\":\"Pause\",\"open\":true"), 2);
    const std::vector<JsonValue> trace = Trace();
    const double pausedAt = TimeOf(trace, "panel", "\"open\":true");
    for (const JsonValue& e : trace)
        if (e.Member("ev")->AsString() == "panel" && e.Member("open")->AsBool()) {
            EXPECT_LT(e.Member("gt")->AsDouble(), 2.0) << "well inside the cut-scene";
        }
    EXPECT_GT(pausedAt, 0.9);
}
