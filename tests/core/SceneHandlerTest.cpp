/*
 * Drives the scene handler, its frame counter and the version record on a stepped engine. Results
 * are read from outside the handler: drawn labels from the recording GUI, and saves, scene loads
 * and routes from trace events. Start() has to run before a test uses SceneHandler::Instance(),
 * since the handler is created with the Intro scene.
 */
#include "EngineFixture.h"

#include "core/SceneHandler.h"
#include "platform/scene/Application.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"
#include "platform/ui/GuiPass.h"
#include "platform/ui/RecordingGui.h"

namespace {
class SceneFlow : public EngineFixture {
protected:
    SceneHandler& Start() {
        // Registered up front so that ChangeScene() finds a GamePlay scene to load; its root
        // object then shows that the load happened.
        engine.Scenes().Register("GamePlay", [](Scene& s) { s.CreateObject("GamePlayRoot"); });
        LoadAndStep("Intro", [](Scene& s) { s.CreateObject("SceneHandler").AddComponent<SceneHandler>(); });
        return *SceneHandler::Instance();
    }
    // Counts the labels of the latest step only: the counter test expects 1, 0 and 1 in turn, not
    // a growing sum.
    int Labels() {
        int n = 0;
        for (auto& call : GuiPass::Of(engine).Recorder().Calls())
            n += call.kind == RecordingGui::Call::Kind::Label;
        return n;
    }
};
} // namespace

TEST_F(SceneFlow, CounterStripIsTwoPercentOfTheScreenHeight) {
    FPSCounterX counter;
    // Fractions are dropped: 2% of 1080 is 21.6 and gives 21, 2% of 720 is 14.4 and gives 14.
    for (auto [height, strip] : {std::pair{1080, 21}, std::pair{720, 14}, std::pair{100, 2}}) {
        counter.Init(1920, height);
        EXPECT_EQ(counter.rect.height, strip) << height;
        EXPECT_EQ(counter.rect.width, 1920);
    }
}

TEST_F(SceneFlow, CounterLabelTruncatesAndSurvivesAFrozenFrameTime) {
    EXPECT_EQ(FPSCounterX::Label(1.0f / 59.7f), "FPS : 59");
    // As a float, 1/60 is stored slightly too large, so its reciprocal falls just short of 60 and
    // plain truncation would show 59.
    EXPECT_EQ(FPSCounterX::Label(1.0f / 60.0f), "FPS : 60");
    // A frame time of zero has no reciprocal, so the label has to handle it separately.
    EXPECT_EQ(FPSCounterX::Label(0.0f), "FPS : 0");
}

TEST_F(SceneFlow, CounterIsDrawnOnlyWhileShownAndTimeRuns) {
    SceneHandler& handler = Start();
    Step();
    EXPECT_EQ(Labels(), 0) << "hidden by default";
    handler.fpsCounter.showFPS = true;
    Step();
    ASSERT_EQ(Labels(), 1);
    EXPECT_EQ(GuiPass::Of(engine).Recorder().Calls()[0].text, "FPS : 60");
    engine.Time().SetTimeScale(0.0f);
    Step();
    EXPECT_EQ(Labels(), 0) << "paused";
    engine.Time().SetTimeScale(1.0f);
    Step();
    EXPECT_EQ(Labels(), 1) << "resumed";
}

TEST_F(SceneFlow, LosingFocusRecordsTheRunningVersionEachTime) {
    Start();
    int versionSaves = 0;
    engine.Trace().AddListener([&](const TraceEvent& e) {
        if (e.kind == "save" && std::get<std::string>(*e.Field("key")) == "GAME_VERSION") ++versionSaves;
    });
    EXPECT_TRUE(ServerData::IsNewVersion());
    engine.SetFocus(true);
    Step();
    EXPECT_EQ(versionSaves, 0);
    engine.SetFocus(false);
    Step();
    // Focus is not regained in between, yet the second loss must save again, which makes two.
    engine.SetFocus(false);
    Step();
    EXPECT_EQ(versionSaves, 2);
    EXPECT_EQ(SettingsSystem::Of(engine).Store().GetString("GAME_VERSION", ""), Application::Version());
    EXPECT_FALSE(ServerData::IsNewVersion());
}

TEST_F(SceneFlow, RestartReloadsGamePlayDirectlyKeepingTheFlags) {
    SceneHandler& handler = Start();
    handler.ChangeScene(AllScenes::GamePlay, 1);
    Step();
    EXPECT_NE(engine.Find("GamePlayRoot"), nullptr);
    std::vector<std::string> loads;
    std::vector<int64_t> routedLevels;
    // Added after the first change to GamePlay, so the lists hold only what the restart does. A
    // single load then proves that no other scene comes in between.
    engine.Trace().AddListener([&](const TraceEvent& e) {
        if (e.kind == "scene") loads.push_back(std::get<std::string>(*e.Field("name")));
        if (e.kind == "route") routedLevels.push_back(std::get<int64_t>(*e.Field("SelectedLevel")));
    });
    handler.FromGamePlay = true;
    handler.ChangeScene(AllScenes::GamePlay, 3);
    Step();
    EXPECT_EQ(loads, std::vector<std::string>{"GamePlay"});
    EXPECT_EQ(routedLevels, std::vector<int64_t>{3}) << "the route names the level it was handed";
    // Asks for the instance again, so the flag is checked on the handler in use after the reload.
    EXPECT_TRUE(SceneHandler::Instance()->FromGamePlay);
}

TEST_F(SceneFlow, SceneNamesFollowTheEnumeration) {
    EXPECT_EQ(SceneName(AllScenes::Intro), "Intro");
    EXPECT_EQ(SceneName(AllScenes::LevelSelection), "LevelSelection");
    EXPECT_EQ(SceneName(AllScenes::GamePlay), "GamePlay");
}
