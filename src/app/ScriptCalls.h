#pragma once

#include <string>
#include <vector>

class SceneObject;

/// The game methods that scripts ("call": {"object": ..., "method": ...}), authoring commands
/// (`--author SCENE OBJECT Component.Method`) and the developer console may call by name: entry points
/// that nothing in the game reaches yet, or that tests want to reach directly. One row per class and
/// method in ScriptCalls.cpp.
class ScriptCalls {
public:
    enum class Result { Called, NoSuchCommand, NotOnObject };

    /// Calls `method` on the component of `object` that offers it; false (logged) when no listed class
    /// has that method or the object has none of the classes that do.
    static bool Invoke(SceneObject& object, const std::string& method);
    /// Calls `command`, written "Component.Method", on that component of `object`. Logs nothing.
    static Result Call(SceneObject& object, const std::string& command);
    /// Every "Component.Method" in the table, in its order.
    static std::vector<std::string> Commands();
};
