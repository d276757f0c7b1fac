/*
 * Checks a parsed script against one table of keys before any step runs. Check looks at the outer
 * object and hands each step to CheckStep, which looks up every key with Find, tests its value
 * with Fits and then tests how the keys go together. An empty string means no problem; otherwise
 * the first one found comes back as text for the log. ScriptRunner::Act reads values without
 * testing them again, so a looser rule here needs a matching test there.
 */
#include "app/ScriptSchema.h"

#include "platform/json/JsonValue.h"

#include <cmath>

namespace {
// A step may have one condition at most, and an option must come with an action or condition that
// reads it. Actions may be combined freely.
enum class Role { Condition, Action, Option };

/// What a key's value must be.
enum class Kind {
    Seconds, ///< a finite number from 0
    Number,  ///< a finite number
    Count,   ///< a whole number from 0
    Name,    ///< a string that is not empty
    Flag,    ///< true or false
    Event,   ///< {"ev": KIND, ...fields to match}: strings, finite numbers or true/false
    Pair,    ///< [a, b] of finite numbers
    Triple,  ///< [x, y, z] of finite numbers
    Call,    ///< {"object": NAME, "method": NAME}
};

// Unused owners and needs are null. Each option row names at least one owner, which the message in
// CheckStep counts on.
struct Key {
    const char* name;
    Role role;
    Kind kind;
    /// For an option: the actions (or the condition) it goes with.
    const char* owners[2];
    /// For an action: the option it cannot go without.
    const char* needs = nullptr;
};

// Key names must be unique, since Find returns the first match.
constexpr Key kKeys[] = {
    {"at", Role::Condition, Kind::Seconds, {}},
    {"after", Role::Condition, Kind::Seconds, {}},
    {"until", Role::Condition, Kind::Event, {}},
    {"timeout", Role::Option, Kind::Seconds, {"until", "walkTo"}},
    {"hold", Role::Action, Kind::Name, {}},
    {"value", Role::Option, Kind::Number, {"hold", "set"}},
    {"for", Role::Option, Kind::Seconds, {"hold", "touches"}},
    {"press", Role::Action, Kind::Name, {}},
    {"look", Role::Action, Kind::Pair, {}},
    {"touches", Role::Action, Kind::Count, {}},
    {"probe", Role::Action, Kind::Name, {}},
    {"aim", Role::Action, Kind::Name, {}},
    {"face", Role::Action, Kind::Triple, {}},
    {"teleport", Role::Action, Kind::Name, {}},
    {"offset", Role::Option, Kind::Triple, {"teleport"}},
    {"walkTo", Role::Action, Kind::Name, {}},
    {"stopAt", Role::Option, Kind::Seconds, {"walkTo"}},
    {"click", Role::Action, Kind::Name, {}},
    {"set", Role::Action, Kind::Name, {}, "value"},
    {"call", Role::Action, Kind::Call, {}},
    {"activate", Role::Action, Kind::Name, {}},
    {"daylight", Role::Action, Kind::Flag, {}},
    {"quit", Role::Action, Kind::Flag, {}},
};

const Key* Find(const std::string& name) {
    for (const Key& key : kKeys)
        if (name == key.name) return &key;
    return nullptr;
}

// Infinity has to be kept out: an "at" of infinity would never come due.
bool IsFinite(const JsonValue& v) { return v.IsNumber() && std::isfinite(v.AsDouble()); }

bool IsNumbers(const JsonValue& v, size_t count) {
    if (!v.IsArray() || v.Size() != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!IsFinite(v.At(i))) return false;
    return true;
}

bool IsName(const JsonValue& v) { return v.IsString() && !v.AsString().empty(); }

bool IsEvent(const JsonValue& v) {
    // The loop below meets "ev" again and accepts it, as a name is a string. Arrays, objects and
    // null are refused because SameValue could not match them.
    if (!v.IsObject() || !v.Member("ev") || !IsName(*v.Member("ev"))) return false;
    for (size_t i = 0; i < v.Size(); ++i) {
        const JsonValue& field = v.At(i);
        if (!field.IsString() && !field.IsBool() && !IsFinite(field)) return false;
    }
    return true;
}

bool IsCall(const JsonValue& v) {
    // With both names required, a size of 2 leaves no room for a stray third key.
    return v.IsObject() && v.Size() == 2 && v.Member("object") && IsName(*v.Member("object")) &&
           v.Member("method") && IsName(*v.Member("method"));
}

bool Fits(Kind kind, const JsonValue& v) {
    switch (kind) {
    case Kind::Seconds: return IsFinite(v) && v.AsDouble() >= 0.0;
    case Kind::Number: return IsFinite(v);
    case Kind::Count: return v.IsInt() && v.AsInt(-1) >= 0;
    case Kind::Name: return IsName(v);
    case Kind::Flag: return v.IsBool();
    case Kind::Event: return IsEvent(v);
    case Kind::Pair: return IsNumbers(v, 2);
    case Kind::Triple: return IsNumbers(v, 3);
    case Kind::Call: return IsCall(v);
    }
    return false;
}

// Completes the message "'at' takes ..., not ..." in CheckStep, so each text has to read on from
// "takes".
const char* Wanted(Kind kind) {
    switch (kind) {
    case Kind::Seconds: return "a time in seconds (a finite number from 0)";
    case Kind::Number: return "a finite number";
    case Kind::Count: return "a whole number from 0";
    case Kind::Name: return "a name (a string that is not empty)";
    case Kind::Flag: return "true or false";
    case Kind::Event: return "an event to wait for: {\"ev\": KIND, ...fields as strings, numbers or true/false}";
    case Kind::Pair: return "two finite numbers [a, b]";
    case Kind::Triple: return "three finite numbers [x, y, z]";
    case Kind::Call: return "{\"object\": NAME, \"method\": NAME}";
    }
    return "";
}

/// The value as written, cut short for a log line.
std::string Shown(const JsonValue& v) {
    constexpr size_t kShown = 60;
    std::string text = v.Dump();
    return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

// Tests run from the key itself to its company: known, right type, single condition, needed option
// present, owner present. A step with a condition and no action passes and merely waits.
std::string CheckStep(const JsonValue& step) {
    if (!step.IsObject()) return "is not an object";
    std::string condition;
    for (const std::string& name : step.Keys()) {
        const Key* key = Find(name);
        const JsonValue& value = *step.Member(name);
        if (!key) return "unknown key '" + name + "'";
        if (!Fits(key->kind, value)) return "'" + name + "' takes " + Wanted(key->kind) + ", not " + Shown(value);
        if (key->role == Role::Condition) {
            if (!condition.empty())
                return "'" + condition + "' and '" + name + "' are both conditions; a step waits for one";
            condition = name;
        }
        if (key->needs && !step.Has(key->needs)) return "'" + name + "' needs a '" + key->needs + "'";
        if (key->role != Role::Option) continue;
        bool owned = false;
        // One owner is enough: "for" passes beside "touches" alone, while "offset" beside "aim"
        // gives "'offset' goes with 'teleport'".
        for (const char* owner : key->owners) owned = owned || (owner && step.Has(owner));
        if (!owned)
            return "'" + name + "' goes with '" + key->owners[0] + "'" +
                   (key->owners[1] ? std::string(" or '") + key->owners[1] + "'" : std::string());
    }
    return {};
}
} // namespace

std::string ScriptSchema::Check(const JsonValue& script) {
    const JsonValue* steps = script.Member("steps");
    // An empty array passes, and the runner is then finished from the start.
    if (!steps || !steps->IsArray()) return "the script is not a JSON object with a \"steps\" array";
    for (const std::string& name : script.Keys())
        if (name != "steps") return "unknown key '" + name + "' beside \"steps\"";
    for (size_t i = 0; i < steps->Size(); ++i)
        if (std::string problem = CheckStep(steps->At(i)); !problem.empty())
            return "step " + std::to_string(i) + ": " + problem;
    return {};
}

// False for unknown names too, so Act passes over them without a word; Check is what reports them.
bool ScriptSchema::IsAction(const std::string& name) {
    const Key* key = Find(name);
    return key && key->role == Role::Action;
}
