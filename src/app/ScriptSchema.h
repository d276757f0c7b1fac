#pragma once

#include <string>

class JsonValue;

/// What a test script may say, checked once before it runs: the keys a step may carry (conditions,
/// actions and their options), the type and range of each, and which options go with which action.
/// A new script action is a row in kKeys (ScriptSchema.cpp) and a branch in ScriptRunner::Act.
class ScriptSchema {
public:
    /// Empty when `script` is an object with a "steps" array of valid steps; otherwise the first problem,
    /// naming the step's index and the key ("step 3: 'at' takes ..., not \"30\"").
    static std::string Check(const JsonValue& script);
    /// Whether `key` is an action (as opposed to a condition or an option of an action).
    static bool IsAction(const std::string& key);
};
