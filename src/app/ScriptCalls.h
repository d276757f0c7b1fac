#pragma once

#include <string>

class SceneObject;

/// The game methods a script may call by name ("call": {"object": ..., "method": ...}): entry points
/// that nothing in the game reaches yet, or that tests want to reach directly. One row per class and
/// method in ScriptCalls.cpp.
class ScriptCalls {
public:
    /// Calls `method` on the component of `object` that offers it; false (logged) when no listed class
    /// has that method or the object has none of the classes that do.
    static bool Invoke(SceneObject& object, const std::string& method);
};
