#pragma once

#include <string>
#include <vector>

class Engine;
struct CommandLine;

/// Authoring commands: a "Component.Method" of the ScriptCalls table run on a named object of the loaded
/// scene, reporting what it changed. Behind `wickmaw --author` and the developer console.
class AuthorCommands {
public:
    /// NotSaved: a material tool ran but its file could not be written.
    enum class Status { Done, NoObject, NoCommand, NotSaved };
    struct Outcome {
        Status status = Status::Done;
        /// The changes ("Path: field before -> after"), or what was not found.
        std::vector<std::string> lines;
    };

    /// Runs `command` on the object named `object` (a path from the scene root, or a name).
    static Outcome Run(Engine& engine, const std::string& object, const std::string& command);
    /// `wickmaw --author`: loads the scene headless behind the intro's managers (with a settings store in
    /// memory, so nothing is saved), runs the command, prints the report and returns the exit code
    /// (0 done, 3 when the scene, the object or the command is not found, 4 when the materials file could
    /// not be written).
    static int Main(const CommandLine& options);
};
