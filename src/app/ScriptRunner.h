#pragma once

#include "app/ScriptWorldActions.h"
#include "platform/input/ScriptedInput.h"
#include "platform/json/JsonValue.h"
#include "platform/log/EventTrace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Engine;

/// Plays a test script against a running game: each step waits for its condition
/// ("at", "after", "until" with "timeout"), then acts ("hold", "press", "look", "touches", "probe",
/// "aim", "face", "teleport", "walkTo", "click", "call", "quit"); a step's actions run in the order
/// written, in one frame. Drives the game through scripted input and reports each step to the trace.
class ScriptRunner {
public:
    ScriptRunner(Engine& engine, JsonValue script);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /// Reads and checks a script file (ScriptSchema); nullptr (logged with the reason: the line and column
    /// of a syntax error, or the step, key and what is wrong with it) when it cannot be used. A runner
    /// made straight from a script that fails the check logs why and is failed from the start.
    static std::unique_ptr<ScriptRunner> Load(Engine& engine, const std::string& path);

    /// Runs due steps; called once per frame before the engine steps.
    void Tick();
    bool Finished() const { return m_next >= m_steps.size(); }
    /// A step timed out or could not act: the run fails (exit code 3).
    bool Failed() const { return m_failed; }
    /// Called once the game has quit: true when every step is done; otherwise false, and a script that
    /// had not failed but was still waiting is logged and traced as unfinished.
    bool EndRun();

    /// How long an "until" waits when its step gives no "timeout" (seconds).
    static constexpr double kDefaultTimeout = 60.0;

private:
    struct TimedRelease {
        std::string name;
        double at;
        int64_t frame;
        bool touches;
    };

    /// Whether the step's condition holds; `used` tells how many seen events it uses up (through the one
    /// an "until" matched, every one for the other conditions).
    bool ConditionMet(const JsonValue& step, double now, size_t& used) const;
    bool Matches(const JsonValue& until, const TraceEvent& event) const;
    bool Act(const JsonValue& step, double now);
    void Probe(const std::string& name);
    /// Steers a walk one frame; true when its step has finished (arrived or failed).
    bool ContinueWalk(const JsonValue& step, double now);
    void Finish(bool ok, double now);
    void ReleaseDue(double now);
    int64_t Frame() const;

    Engine& m_engine;
    std::vector<JsonValue> m_steps;
    size_t m_next = 0;
    double m_stepStart = 0.0;
    double m_lastDone = 0.0;
    bool m_failed = false;
    std::vector<TraceEvent> m_seen;
    std::vector<TimedRelease> m_releases;
    std::vector<std::string> m_lookAxes;
    ScriptedInput m_input;
    ScriptWorldActions m_world;
    /// A walkTo step in progress: the step completes when the player arrives.
    bool m_walking = false;
    int m_listener = 0;
};
