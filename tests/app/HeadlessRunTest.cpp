/*
 * Runs the game as a child process and judges it by what it leaves behind: exit code, JSON trace,
 * captured output and log files. A test typically writes a script or a data folder into the
 * scratch directory, calls Run, and then reads the trace through Scenes, Count or Trace. Runs
 * within one test share the same trace and output paths, so results must be read before the next
 * run. The exit codes checked here are 0 for a good run, 1 for a refused script, 2 for a bad
 * command line and 3 for a script that did not get through.
 */
#include "app/HeadlessRunFixture.h"


TEST_F(HeadlessRun, IntroHandsOverToTheMainMenuAndQuitsOnTime) {
    ASSERT_EQ(Run("--quit-after 5"), 0);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Intro", "MainMenu"}));
    auto trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().Member("ev")->AsString(), "quit");
    // The run can only end on a frame, so the quit time may lie slightly off 5 s.
    EXPECT_NEAR(trace.back().Member("t")->AsDouble(), 5.0, 0.05);
    for (auto& e : trace) {
        EXPECT_TRUE(e.Has("t") && e.Has("gt") && e.Has("frame")) << e.Dump();
    }
}

TEST_F(HeadlessRun, LevelOptionGoesStraightToGamePlay) {
    ASSERT_EQ(Run("--quit-after 1 --level 3"), 0);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Intro", "GamePlay"}));
}

TEST_F(HeadlessRun, ScriptWaitsForEventsAndQuits) {
    WriteFile(dir / "s.json", R"({"steps":[
        {"until":{"ev":"scene","name":"MainMenu"},"timeout":10},
        {"after":0.5,"press":"F"},
        {"hold":"Horizontal","value":1,"for":0.2},
        {"probe":"SceneHandler"},
        {"after":0.1,"quit":true}]})");
    ASSERT_EQ(Run("--quit-after 30 --script " + (dir / "s.json").string()), 0);
    // Five steps, each of which traces one "done" when it completes.
    EXPECT_EQ(Count("script", "\"done\""), 5);
    // Count searches the dumped text of the event, so this fragment matches only while Dump writes
    // no space after the colon.
    EXPECT_EQ(Count("probe", "\"active\":true"), 1);
    auto trace = Trace();
    EXPECT_LT(trace.back().Member("t")->AsDouble(), 4.0) << "quit by the script, long before 30 s";
}

TEST_F(HeadlessRun, ScriptTimeoutFailsTheRunWithCodeThree) {
    // The step's own limit of 1 s comes long before --quit-after, so it is the timeout that ends
    // this run.
    WriteFile(dir / "s.json", R"({"steps":[{"until":{"ev":"scene","name":"Nowhere"},"timeout":1}]})");
    EXPECT_EQ(Run("--quit-after 30 --script " + (dir / "s.json").string()), 3);
    EXPECT_EQ(Count("script", "\"failed\""), 1);
}

TEST_F(HeadlessRun, BadCommandLineAndBadScriptAreRefused) {
    // Levels go from 1 to 9. The command line is refused with 2, while the script below, whose
    // JSON is never closed, gives 1.
    EXPECT_EQ(Run("--level 12"), 2);
    WriteFile(dir / "bad.json", "{\"steps\": 5");
    EXPECT_EQ(Run("--script " + (dir / "bad.json").string()), 1);
}

TEST_F(HeadlessRun, AScriptStillWaitingAtQuitAfterFailsTheRunWithCodeThree) {
    // Here the limits are the other way round: the run ends at 2 s while the step could wait for
    // 100. The trace then says "unfinished" rather than "failed".
    WriteFile(dir / "s.json", R"({"steps":[{"until":{"ev":"scene","name":"Nowhere"},"timeout":100}]})");
    EXPECT_EQ(Run("--quit-after 2 --script " + (dir / "s.json").string()), 3);
    EXPECT_EQ(Count("script", "\"unfinished\""), 1);
}

TEST_F(HeadlessRun, AnInvalidScriptIsRefusedAtStartNamingStepAndKey) {
    // Steps are counted from 0, so the message about "step 1" means the second one, whose time is
    // a string instead of a number.
    WriteFile(dir / "s.json", R"({"steps":[{"quit":false},{"at":"30","quit":true}]})");
    EXPECT_EQ(Run("--quit-after 30 --script " + (dir / "s.json").string()), 1);
    std::ifstream out(dir / "out.txt");
    std::string text((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(text.find("step 1: 'at' takes a time in seconds"), std::string::npos) << text;
}

TEST_F(HeadlessRun, TheLevelEventOfTheFrameThatLoadsTheSceneIsNotLost) {
    // The second wait starts only once the first is met, yet the level event can belong to that
    // same frame. If it were missed, the step would time out after 10 s and the run would end with
    // 3.
    WriteFile(dir / "s.json", R"({"steps":[
        {"until":{"ev":"scene","name":"GamePlay"},"timeout":10},
        {"until":{"ev":"level","number":2},"timeout":10},
        {"quit":true}]})");
    EXPECT_EQ(Run("--quit-after 30 --level 2 --script " + (dir / "s.json").string()), 0);
}

TEST_F(HeadlessRun, TwoGamesRunningAtOnceWriteTwoLogsAndTheNextRunKeepsThePrevious) {
    fs::path logs = dir / "xdg" / "STATE" / "wickmaw";
    // The second game starts once the first has its log and ends while the first still runs.
    std::string game = XdgEnv() + WICKMAW_BINARY + " --headless --data-dir ";
    // The loop polls for the first game's start line up to 3000 times, 0.01 s apart, so for about
    // 30 s. The second game's exit code is saved at once because kill and wait would overwrite $?.
    // Waiting for the first game makes sure that both have ended before their logs are read.
    std::string both = "(" + game + (dir / "a").string() + " --quit-after 600 & first=$!; for i in $(seq 3000); do " +
                       "grep -qs 'App: Wickmaw' " + (logs / "wickmaw.log").string() + " && break; sleep 0.01; done; " +
                       game + (dir / "b").string() + " --quit-after 1; second=$?; kill $first; wait $first; " +
                       "exit $second) >/dev/null 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(both.c_str())), 0);
    // Counts the start lines in a log: 1 means that exactly one run wrote to it, 0 that the file
    // is missing or belongs to no run.
    auto starts = [&](const fs::path& log) {
        std::ifstream in(log);
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find("App: Wickmaw") != std::string::npos;
        return n;
    };
    EXPECT_EQ(starts(logs / "wickmaw.log"), 1);
    EXPECT_EQ(starts(logs / "wickmaw.2.log"), 1);
    // The numbers in the names differ in meaning: wickmaw.2.log belongs to a game running at the
    // same time, wickmaw.log.1 to the run before.
    ASSERT_EQ(Run("--quit-after 0.5"), 0);
    EXPECT_EQ(starts(logs / "wickmaw.log.1"), 1) << "the previous run's log is kept";
    EXPECT_EQ(starts(logs / "wickmaw.log"), 1);
}

TEST_F(HeadlessRun, CorruptSettingsFileIsSurvivedWithOneLogLine) {
    // The folder has to exist first, since WriteFile creates a file but no parent folders.
    fs::create_directories(dir / "data");
    WriteFile(dir / "data" / "settings.db", "this is not a database, just text");
    ASSERT_EQ(Run("--quit-after 3"), 0);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Intro", "MainMenu"}));
    EXPECT_EQ(Count("log", "Settings: "), 1);
    EXPECT_TRUE(fs::exists(dir / "data" / "settings.db.corrupt")) << "the bad file is kept aside";
}

TEST_F(HeadlessRun, UnwritableDataDirectoryIsSurvivedWithOneLogLine) {
    // A path that leads through a regular file cannot be created by any user, root included, which
    // permission bits would not ensure.
    WriteFile(dir / "file", "a regular file where a folder should be");
    ASSERT_EQ(Run("--quit-after 3", (dir / "file" / "data").string()), 0);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Intro", "MainMenu"}));
    EXPECT_EQ(Count("log", "Settings: "), 1);
}

#include "platform/store/SettingsStore.h"

TEST_F(HeadlessRun, BindingsInTheSettingsReplaceTheDefaultsAndBadOnesAreReported) {
    {
        // The store object is gone at the end of this block, before the game starts on the same
        // folder.
        std::unique_ptr<SettingsStore> store = SettingsStore::Open((dir / "data").string());
        store->SetString("Binding.Submit", "Space");
        // One usable key and one unknown pad button: the bad part has to be reported in a single
        // log line.
        store->SetString("Binding.Pause", "Escape,Pad:Nowhere");
    }
    WriteFile(dir / "s.json", R"({"steps":[
        {"until":{"ev":"scene","name":"MainMenu"},"timeout":10},
        {"after":0.2,"press":"Return"},
        {"after":0.5,"press":"Space"},
        {"until":{"ev":"scene","name":"Loading"},"timeout":5},
        {"quit":true}]})");
    ASSERT_EQ(Run("--quit-after 30 --script " + (dir / "s.json").string()), 0);
    // Return no longer starts the game; Space does (to the loading screen).
    std::vector<std::string> order;
    // Puts scene changes and finished steps into one list in trace order. "Loading" after step 2
    // and not after step 1 shows which key started the game.
    for (const JsonValue& e : Trace()) {
        std::string kind = e.Member("ev")->AsString();
        if (kind == "scene") order.push_back(e.Member("name")->AsString());
        if (kind == "script") order.push_back("step " + std::to_string(e.Member("step")->AsInt()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Intro", "MainMenu", "step 0", "step 1", "step 2", "Loading",
                                               "step 3", "step 4"}));
    EXPECT_EQ(Count("log", "Input: Binding.Pause"), 1);
}

TEST_F(HeadlessRun, FrameStatsAreTracedEverySixtyFrames) {
    // At 60 frames a second this is about 123 frames: two full windows of 60, and a rest too short
    // for a third report.
    ASSERT_EQ(Run("--quit-after 2.05 --frame-stats"), 0);
    std::vector<JsonValue> stats;
    for (auto& e : Trace())
        if (e.Member("ev")->AsString() == "frame_stats") stats.push_back(e);
    ASSERT_EQ(stats.size(), 2u);
    for (size_t i = 0; i < stats.size(); ++i) {
        const JsonValue& e = stats[i];
        EXPECT_EQ(e.Member("frame")->AsInt(), int(60 * (i + 1))) << e.Dump();
        EXPECT_EQ(e.Member("frames")->AsInt(), 60);
        const double mean = e.Member("step_ms_mean")->AsDouble(), longest = e.Member("step_ms_max")->AsDouble();
        EXPECT_GT(mean, 0.0);
        EXPECT_GE(longest, mean);
        EXPECT_GT(e.Member("fps")->AsDouble(), 0.0);
    }
    ASSERT_EQ(Run("--quit-after 2.05"), 0);
    for (auto& e : Trace()) EXPECT_NE(e.Member("ev")->AsString(), "frame_stats") << "only when asked for";
}

TEST_F(HeadlessRun, PacedFramesKeepADisplaysPace) {
    ASSERT_EQ(Run("--quit-after 2.05 --frame-stats --paced"), 0);
    int windows = 0;
    for (auto& e : Trace()) {
        if (e.Member("ev")->AsString() != "frame_stats") continue;
        ++windows;
        // A sleep before each frame: never faster than 60 a second (a busy machine only makes it slower).
        EXPECT_LE(e.Member("fps")->AsDouble(), 61.0) << e.Dump();
    }
    // Without this count a trace holding no statistics would pass, as the loop would have checked
    // nothing.
    EXPECT_EQ(windows, 2);
}
