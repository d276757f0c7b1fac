/*
 * Checks the script runner inside the test process, against an engine that is stepped by hand. The
 * first test goes through ScriptRunner::Load and a real file, since refusals are reported through
 * the log with the file's path. The others build a runner from parsed JSON and alternate Tick with
 * Step, so that a frame's events are there for the next Tick. Together they hold the runner to two
 * rules: a bad script never starts, and a script that has not finished never counts as passed.
 */
#include "EngineFixture.h"

#include "app/ScriptRunner.h"
#include "platform/log/LogRecorder.h"
#include "platform/scene/Behaviour.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// Owns one script file per test, rewritten by each Load and removed at the end.
class ScriptStrictness : public EngineFixture {
protected:
    ~ScriptStrictness() override { fs::remove(m_path); }

    /// Loads `text` from a file the way the game does.
    std::unique_ptr<ScriptRunner> Load(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the runner reads it.
        std::ofstream(m_path) << text;
        return ScriptRunner::Load(engine, m_path.string());
    }

    // The process id keeps test programs that run side by side from sharing a file.
    fs::path m_path = fs::temp_directory_path() / ("wickmaw-script-" + std::to_string(::getpid()) + ".json");
};

// Emits two events in one frame, the way a scene load reports the scene and then the level.
struct TwoEventsInOneFrame : Behaviour {
    // Updates so far; the events go out on the third alone, so the runner is already waiting by
    // then.
    int frames = 0;
    void Update() override {
        if (++frames != 3) return;
        EventTrace& trace = GetObject().GetScene().GetEngine().Trace();
        trace.Emit("scene", {{"name", "GamePlay"}});
        trace.Emit("level", {{"number", 4}});
    }
};
} // namespace

TEST_F(ScriptStrictness, ABadScriptIsRefusedNamingTheStepTheKeyAndTheReason) {
    struct Case {
        const char* script;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"steps":[{"at":"30","quit":true}]})", "step 0: 'at' takes a time in seconds (a finite number from 0), not \"30\""},
        {R"({"steps":[{"after":1},{"until":5}]})", "step 1: 'until' takes an event to wait for"},
        {R"({"steps":[{"until":{"ev":"scene"},"timeout":-1}]})", "step 0: 'timeout' takes a time in seconds"},
        {R"({"steps":[{"after":1e400}]})", "at line 1, column 24: number overflow parsing '1e400'"},
        {R"({"steps":[{"presss":"F"}]})", "step 0: unknown key 'presss'"},
        {R"({"steps":[{"hold":"F","value":"1"}]})", "step 0: 'value' takes a finite number, not \"1\""},
        {R"({"steps":[{"look":[1]}]})", "step 0: 'look' takes two finite numbers"},
        {R"({"steps":[{"touches":-1}]})", "step 0: 'touches' takes a whole number from 0"},
        {R"({"steps":[{"touches":1.5}]})", "step 0: 'touches' takes a whole number from 0"},
        {R"({"steps":[{"face":[1,0]}]})", "step 0: 'face' takes three finite numbers"},
        {R"({"steps":[{"offset":[0,0,1]}]})", "step 0: 'offset' goes with 'teleport'"},
        {R"({"steps":[{"press":"F","timeout":3}]})", "step 0: 'timeout' goes with 'until' or 'walkTo'"},
        {R"({"steps":[{"at":1,"after":2}]})", "step 0: 'at' and 'after' are both conditions"},
        {R"({"steps":[{"call":{"object":"Finish"}}]})", "step 0: 'call' takes {\"object\": NAME, \"method\": NAME}"},
        {R"({"steps":[{"quit":"yes"}]})", "step 0: 'quit' takes true or false"},
        {R"({"steps":[{"until":{"ev":"probe","position":[1,2,3]}}]})", "step 0: 'until' takes an event"},
        {R"({"steps":[{"until":{"name":"GamePlay"}}]})", "step 0: 'until' takes an event"},
        {R"({"steps":[{"click":""}]})", "step 0: 'click' takes a name"},
        {R"({"steps":[{"set":"Panel/Slider"}]})", "step 0: 'set' needs a 'value'"},
        {R"({"steps":[{"value":2}]})", "step 0: 'value' goes with 'hold' or 'set'"},
        {R"({"steps":[{"activate":["Enemy"]}]})", "step 0: 'activate' takes a name"},
        {R"({"steps":[5]})", "step 0: is not an object"},
        {R"({"step":[{"quit":true}]})", "not a JSON object with a \"steps\" array"},
        {R"({"steps":[],"speed":2})", "unknown key 'speed' beside \"steps\""},
        {"{\n  \"steps\": [\n    {\"at\": 1,}\n  ]\n}", "parse error at line 3, column 14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new recorder for each script, so the count of one line covers this script alone.
        LogRecorder log;
        EXPECT_EQ(Load(c.script), nullptr);
        EXPECT_EQ(log.Lines().size(), 1u);
        // The check above does not stop the test, so an empty log must be handled before its first
        // line is taken.
        std::string line = log.Lines().empty() ? "" : log.Lines()[0].text;
        EXPECT_EQ(line.rfind("Script: " + m_path.string() + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    }
    // The counterpart of the table: many of the same keys with proper values and partners, such as
    // 'offset' beside 'teleport' and a negative 'value' for 'hold', must load.
    EXPECT_NE(Load(R"({"steps":[{"until":{"ev":"level","number":4,"ok":true},"timeout":2},
                                {"hold":"Horizontal","value":-1,"for":0.5},{"touches":2,"for":1},
                                {"teleport":"A","offset":[0,0,1]},{"walkTo":"B","stopAt":1,"timeout":9},
                                {"call":{"object":"C","method":"M"}},{"look":[1,-2]},{"set":"P/S","value":0.5},
                                {"activate":"E"},{"quit":true}]})"),
              nullptr);
}

TEST_F(ScriptStrictness, EventsOfTheFrameThatEndsAStepAreLeftForTheNextSteps) {
    LoadAndStep("S", [](Scene& s) { s.CreateObject("Emitter").AddComponent<TwoEventsInOneFrame>(); });
    ScriptRunner runner(engine, *JsonValue::Parse(R"({"steps":[
        {"until":{"ev":"scene","name":"GamePlay"},"timeout":1},
        {"until":{"ev":"level","number":4},"timeout":1}]})"));
    // Ends at the first verdict or after 120 frames. Were the level event dropped together with
    // the scene event, the second step would find nothing to match and run into its 1 s timeout.
    for (int frame = 0; frame < 120 && !runner.Finished() && !runner.Failed(); ++frame) {
        runner.Tick();
        Step();
    }
    EXPECT_TRUE(runner.Finished());
    EXPECT_FALSE(runner.Failed());
}

TEST_F(ScriptStrictness, AScriptStillWaitingWhenTheGameQuitsDoesNotPass) {
    // The first step ends by itself; the second waits for an event that is not emitted here, with
    // a timeout far beyond the 30 frames run below.
    ScriptRunner runner(engine, *JsonValue::Parse(R"({"steps":[{"after":0.1},{"until":{"ev":"never"},"timeout":100}]})"));
    for (int frame = 0; frame < 30; ++frame) {
        runner.Tick();
        Step();
    }
    std::vector<std::string> statuses;
    // Added after the frames have run, so the "done" of step 0 is not recorded and what remains
    // comes from EndRun.
    int listener = engine.Trace().AddListener([&](const TraceEvent& e) {
        if (e.kind == "script") statuses.push_back(std::get<std::string>(*e.Field("status")));
    });
    LogRecorder log;
    // Still waiting is not yet a failure; it is EndRun that turns it into one.
    EXPECT_FALSE(runner.Failed());
    EXPECT_FALSE(runner.EndRun());
    EXPECT_EQ(statuses, (std::vector<std::string>{"unfinished"}));
    // The step is numbered from 0 but the total is a plain count, so the second of two steps reads
    // "step 1 of 2".
    EXPECT_EQ(log.Count("Script: the game quit while step 1 of 2 was still waiting"), 1);
    // The listener holds a reference to the local list, so it must go before the test body ends;
    // the engine outlives it.
    engine.Trace().RemoveListener(listener);
}
