/*
 * Plays a list of JSON steps against the running engine. Tick first lets go of inputs that are
 * due, then runs as many steps as are ready in that frame, checking each step's condition, acting
 * on it and reporting the outcome to the trace. A trace listener collects events between ticks,
 * and "until" conditions use them up in order. A walk is the one action that spans frames, so
 * while it lasts Tick steers it instead of looking at conditions. One failed step stops the script
 * for good.
 */
#include "app/ScriptRunner.h"

#include "app/ScriptSchema.h"
#include "platform/files/RegularFile.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {
// The type must agree as well as the value, so the string "1" does not match the number 1.
// Integers are compared as doubles, so 3 and 3.0 in a script both match an integer 3. Doubles must
// be exactly equal, and a value of another type, such as a list of numbers, matches nothing.
bool SameValue(const JsonValue& expected, const TraceValue& actual) {
    if (const auto* b = std::get_if<bool>(&actual)) return expected.IsBool() && expected.AsBool() == *b;
    if (const auto* i = std::get_if<int64_t>(&actual))
        return expected.IsNumber() && expected.AsDouble() == static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&actual)) return expected.IsNumber() && expected.AsDouble() == *d;
    if (const auto* s = std::get_if<std::string>(&actual)) return expected.IsString() && expected.AsString() == *s;
    return false;
}
} // namespace

ScriptRunner::ScriptRunner(Engine& engine, JsonValue script) : m_engine(engine), m_world(engine, m_input) {
    // The first step's "after" and "timeout" count from the start of the run.
    m_stepStart = m_lastDone = m_engine.Time().UnscaledTime();
    // A script that fails the check still gets a fully registered runner, so the destructor has
    // the same work in both cases; m_failed keeps Tick from running its steps.
    if (std::string problem = ScriptSchema::Check(script); !problem.empty()) {
        Log::Error("Script: " + problem);
        m_failed = true;
    }
    if (const JsonValue* steps = script.Member("steps"))
        for (size_t i = 0; i < steps->Size(); ++i) m_steps.push_back(steps->At(i));
    m_engine.Subsystems().Get<Input>().AddSource(&m_input);
    // Events are recorded from here on, so an "until" can match one that came before its own step
    // began, provided no earlier step used it up.
    m_listener = m_engine.Trace().AddListener([this](const TraceEvent& e) {
        if (!Finished()) m_seen.push_back(e);
    });
}

// The input system and the trace both hold on to this object, so both must let go before its
// members are destroyed. The engine must therefore outlive the runner.
ScriptRunner::~ScriptRunner() {
    m_engine.Subsystems().Get<Input>().RemoveSource(&m_input);
    m_engine.Trace().RemoveListener(m_listener);
}

std::unique_ptr<ScriptRunner> ScriptRunner::Load(Engine& engine, const std::string& path) {
    RegularFile::Contents file = RegularFile::Read(path, JsonValue::kMaxBytes);
    if (file.outcome != RegularFile::Outcome::Read) {
        Log::Error("Script: cannot read " + path + ": it " + file.problem);
        return nullptr;
    }
    std::string problem;
    std::optional<JsonValue> json = JsonValue::Parse(file.text, &problem);
    // On a syntax error the text from Parse stays in `problem`; otherwise the schema's verdict
    // replaces it. The dereference at the end relies on an empty `problem` meaning that there is a
    // parsed value.
    if (json) problem = ScriptSchema::Check(*json);
    if (!problem.empty()) {
        Log::Error("Script: " + path + ": " + problem);
        return nullptr;
    }
    return std::make_unique<ScriptRunner>(engine, std::move(*json));
}

void ScriptRunner::Tick() {
    double now = m_engine.Time().UnscaledTime();
    // Releases come before the steps so that a step holding the same key again in this frame is
    // not undone by the older release. They also go on after the last step has finished.
    ReleaseDue(now);
    while (!Finished() && !m_failed) {
        const JsonValue& step = m_steps[m_next];
        if (m_walking) {
            // A finished walk lets the next step start in this same frame; an unfinished one ends
            // the tick.
            if (!ContinueWalk(step, now)) return;
            continue;
        }
        size_t used = 0;
        if (!ConditionMet(step, now, used)) {
            // A negative limit means waiting without end, which is what "at" and "after" steps do.
            // An "until" step that starts waiting at 10 s and names no timeout fails once the
            // clock has passed 70 s.
            double timeout = -1.0;
            if (step.Has("until"))
                timeout = step.Member("timeout") ? step.Member("timeout")->AsDouble() : kDefaultTimeout;
            if (timeout >= 0 && now - m_stepStart > timeout) {
                Log::Error("Script: step " + std::to_string(m_next) + " timed out waiting for its event");
                Finish(false, now);
            }
            return;
        }
        // The events up to the step's end are used up; later ones of the same frame, and what the action
        // itself sets off, belong to the steps after it.
        m_seen.erase(m_seen.begin(), m_seen.begin() + static_cast<std::ptrdiff_t>(used));
        bool ok = Act(step, now);
        if (ok && m_walking) return; // the walk finishes the step
        Finish(ok, now);
    }
}

// The limit runs from the end of the previous step, so time spent waiting for the condition counts
// too: after a 5 s wait, the default 60 s leaves 55 s for walking. The world is asked before the
// clock is judged, so a player who arrives on a late frame still succeeds.
bool ScriptRunner::ContinueWalk(const JsonValue& step, double now) {
    double timeout = step.Member("timeout") ? step.Member("timeout")->AsDouble() : kDefaultTimeout;
    ScriptWorldActions::WalkState state = m_world.Walk();
    if (state == ScriptWorldActions::WalkState::Walking && now - m_stepStart <= timeout) return false;
    if (state == ScriptWorldActions::WalkState::Walking) {
        // Walk ends itself on arrival or failure; on a timeout it does not know that it is over,
        // and the forward axis would stay held without this.
        m_world.EndWalk();
        Log::Error("Script: step " + std::to_string(m_next) + " did not reach its target in time");
    }
    m_walking = false;
    Finish(state == ScriptWorldActions::WalkState::Arrived, now);
    return true;
}

bool ScriptRunner::ConditionMet(const JsonValue& step, double now, size_t& used) const {
    // Absorbs rounding in summed frame times, so a step due at 2.0 runs when the clock reads
    // 1.9999999 and not a frame later.
    constexpr double kTolerance = 1e-6;
    used = m_seen.size();
    if (const JsonValue* at = step.Member("at")) return now + kTolerance >= at->AsDouble();
    if (const JsonValue* after = step.Member("after")) return now + kTolerance >= m_lastDone + after->AsDouble();
    if (const JsonValue* until = step.Member("until")) {
        // If the events are A, B, C and B matches, `used` becomes 2 and C remains for the
        // following steps. Without a match nothing is dropped, and the whole list is searched
        // again next frame.
        for (used = 0; used < m_seen.size(); ++used)
            if (Matches(*until, m_seen[used])) {
                ++used;
                return true;
            }
        return false;
    }
    return true;
}

// Every key in the condition must agree with the event, and a field the event lacks is a mismatch.
// Extra fields in the event are ignored.
bool ScriptRunner::Matches(const JsonValue& until, const TraceEvent& event) const {
    for (const std::string& key : until.Keys()) {
        const JsonValue& expected = *until.Member(key);
        if (key == "ev") {
            if (expected.AsString() != event.kind) return false;
            continue;
        }
        const TraceValue* actual = event.Field(key);
        if (!actual || !SameValue(expected, *actual)) return false;
    }
    return true;
}

// Stops at the first action that fails; those before it in the step have already taken effect and
// are not undone.
bool ScriptRunner::Act(const JsonValue& step, double now) {
    std::string prefix = "Script: step " + std::to_string(m_next) + ": ";
    for (const std::string& key : step.Keys()) {
        // Conditions and options such as "for" or "offset" are passed over here; the action they
        // belong to reads them itself.
        if (!ScriptSchema::IsAction(key)) continue;
        const JsonValue& arg = *step.Member(key);
        if (key == "hold") {
            std::string name = arg.AsString();
            if (!m_input.Hold(name, step.Has("value") ? step.Member("value")->AsFloat(1.0f) : 1.0f)) {
                Log::Error(prefix + "no key, button or axis named '" + name + "'");
                return false;
            }
            // Without "for" no release is queued, and the input stays held beyond this step.
            if (const JsonValue* duration = step.Member("for"))
                m_releases.push_back({name, now + duration->AsDouble(), Frame(), false});
        } else if (key == "press") {
            std::string name = arg.AsString();
            if (!m_input.Hold(name)) {
                Log::Error(prefix + "no key or button named '" + name + "'");
                return false;
            }
            // Down for the coming frame, up for the one after.
            m_releases.push_back({name, now, Frame(), false});
        } else if (key == "look") {
            // Mouse movement is held for one frame like a press, since an axis left at its value
            // would keep turning the view.
            m_input.Hold("Mouse X", arg.At(0).AsFloat());
            m_input.Hold("Mouse Y", arg.At(1).AsFloat());
            m_releases.push_back({"Mouse X", now, Frame(), false});
            m_releases.push_back({"Mouse Y", now, Frame(), false});
        } else if (key == "touches") {
            m_input.SetTouches(arg.AsInt());
            double duration = step.Member("for") ? step.Member("for")->AsDouble() : 0.0;
            m_releases.push_back({"", now + duration, Frame(), true});
        } else if (key == "probe") {
            Probe(arg.AsString());
        } else if (key == "quit") {
            // A "quit" of false completes its step without ending the game.
            if (arg.AsBool(true)) m_engine.RequestQuit();
        } else if (key == "aim") {
            if (!m_world.Aim(arg.AsString())) return false;
        } else if (key == "teleport") {
            const JsonValue* o = step.Member("offset");
            Vector3 offset = o ? Vector3(o->At(0).AsFloat(), o->At(1).AsFloat(), o->At(2).AsFloat()) : Vector3(0, 0, 0);
            if (!m_world.Teleport(arg.AsString(), offset)) return false;
        } else if (key == "face") {
            if (!m_world.FaceAlong(Vector3(arg.At(0).AsFloat(), arg.At(1).AsFloat(), arg.At(2).AsFloat())))
                return false;
        } else if (key == "call") {
            if (!m_world.Call(arg.Member("object")->AsString(), arg.Member("method")->AsString())) return false;
        } else if (key == "activate") {
            if (!m_world.Activate(arg.AsString())) return false;
        } else if (key == "daylight") {
            if (!m_world.SetDaylight(arg.AsBool(true))) return false;
        } else if (key == "click") {
            if (!m_world.Click(arg.AsString())) return false;
        } else if (key == "set") {
            if (!m_world.SetValue(arg.AsString(), step.Member("value")->AsFloat())) return false;
        } else if (key == "walkTo") {
            float stopAt = step.Member("stopAt") ? step.Member("stopAt")->AsFloat(1.0f) : 1.0f;
            if (!m_world.BeginWalk(arg.AsString(), stopAt)) return false;
            // Only the target has been noted so far. Steering starts with the next Tick, and the
            // step is reported when the walk ends.
            m_walking = true;
        } else {
            Log::Error(prefix + "unknown action '" + key + "'");
            return false;
        }
    }
    return true;
}

// A missing object is reported as found = false and does not fail the step, so a script can also
// probe for absence.
void ScriptRunner::Probe(const std::string& name) {
    SceneObject* object = m_world.Resolve(name);
    if (!object) {
        m_engine.Trace().Emit("probe", {{"object", name}, {"found", false}});
        return;
    }
    Vector3 p = object->GetTransform().Position();
    Vector3 e = object->GetTransform().EulerAngles();
    std::vector<TraceField> fields = {{"object", name},
                                      {"active", object->ActiveInHierarchy()},
                                      {"position", std::vector<double>{p.x, p.y, p.z}},
                                      {"euler", std::vector<double>{e.x, e.y, e.z}}};
    // A control also tells what it shows.
    if (const Slider* slider = object->GetComponent<Slider>()) fields.emplace_back("value", slider->Value());
    if (const Toggle* toggle = object->GetComponent<Toggle>()) fields.emplace_back("isOn", toggle->IsOn());
    if (const Selectable* control = object->GetComponent<Selectable>())
        fields.emplace_back("interactable", control->IsInteractable());
    if (const Camera* camera = object->GetComponent<Camera>()) fields.emplace_back("fieldOfView", camera->FieldOfView());
    m_engine.Trace().Emit("probe", std::move(fields));
}

bool ScriptRunner::EndRun() {
    // Failure is tested first because Finish also moves past a failed step: when the last step
    // fails, Finished() is true as well.
    if (m_failed) return false;
    if (Finished()) return true;
    Log::Error("Script: the game quit while step " + std::to_string(m_next) + " of " +
               std::to_string(m_steps.size()) + " was still waiting");
    m_engine.Trace().Emit("script", {{"step", static_cast<int>(m_next)}, {"status", "unfinished"}});
    return false;
}

void ScriptRunner::Finish(bool ok, double now) {
    // Reported before the index moves on, so the event carries the number of the step that ended,
    // counted from 0.
    m_engine.Trace().Emit("script", {{"step", static_cast<int>(m_next)}, {"status", ok ? "done" : "failed"}});
    if (!ok) m_failed = true;
    ++m_next;
    m_lastDone = now;
    m_stepStart = now;
}

int64_t ScriptRunner::Frame() const { return m_engine.Time().FrameCount(); }

void ScriptRunner::ReleaseDue(double now) {
    constexpr double kTolerance = 1e-6;
    int64_t frame = m_engine.Time().FrameCount();
    // Everything is held for at least the frame after it was pressed.
    std::erase_if(m_releases, [&](const TimedRelease& r) {
        // Both tests must pass. A press made at frame count 10 has its time due at once, but stays
        // down until the count reaches 11, so the engine gets a frame in which to see it.
        if (frame <= r.frame || now + kTolerance < r.at) return false;
        if (r.touches) m_input.SetTouches(0);
        else m_input.Release(r.name);
        return true;
    });
}
