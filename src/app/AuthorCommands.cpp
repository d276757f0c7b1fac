/*
 * Runs one authoring command on one object of a loaded scene and turns what happened into a status
 * and report lines. Run finds the object, tries the material tools, then the script call table,
 * and reports a script call as the difference between two snapshots of the scene. Main wraps it
 * for the command line: it builds an engine on a fixed clock, loads the scene, prints the lines
 * and maps the status to an exit code.
 */
#include "app/AuthorCommands.h"

#include "app/CommandLine.h"
#include "app/SceneChanges.h"
#include "app/ScriptCalls.h"
#include "app/ScriptWorldActions.h"
#include "content/MaterialLibrary.h"
#include "core/AllScenes.h"
#include "level/LevelSession.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/StandardSubsystems.h"
#include "scenes/SceneCatalog.h"
#include "tools/MaterialTools.h"

#include <cstdio>

namespace {
std::string JoinedCommands() {
    std::string all;
    for (const std::string& name : ScriptCalls::Commands()) all += (all.empty() ? "" : ", ") + name;
    // This loop puts a comma before every name, so it counts on the script table having at least
    // one command.
    for (const std::string& name : MaterialTools::Names()) all += ", " + name;
    return all;
}

std::string JoinedScenes() {
    std::string all;
    // Listed by hand for the error message alone; whether a scene can be loaded is decided by
    // IsRegistered in Main.
    for (AllScenes scene : {AllScenes::Intro, AllScenes::MainMenu, AllScenes::Loading, AllScenes::LevelSelection,
                            AllScenes::GamePlay})
        all += (all.empty() ? "" : ", ") + SceneName(scene);
    return all;
}

// The intro builds the managers every scene leans on; the wanted scene is loaded behind them.
void LoadBehindTheManagers(Engine& engine, const std::string& scene, int level) {
    engine.Scenes().LoadScene(SceneName(AllScenes::Intro));
    engine.Step();
    // Chosen once the intro has stepped and before the wanted scene loads, so that scene comes up
    // with the level already set; 0 leaves the selection alone.
    if (level > 0) LevelSession::Of(engine).Select(level);
    if (scene != SceneName(AllScenes::Intro)) {
        engine.Scenes().LoadScene(scene);
        engine.Step();
    }
    // Every object has started.
    engine.Step();
}
// A material tool reports in the log (the shaders it found, what it changed): those lines are its outcome.
AuthorCommands::Outcome RunMaterialTool(SceneObject& target, const std::string& command) {
    AuthorCommands::Outcome outcome;
    // The sink writes into a local by reference, so it has to be removed before this function
    // returns.
    int sink = Log::AddSink([&outcome](LogLevel level, const std::string& text) {
        if (level == LogLevel::Info) outcome.lines.push_back(text);
    });
    const bool saved = MaterialTools::Run(target, command);
    Log::RemoveSink(sink);
    // The whole outcome is replaced, dropping the lines gathered so far, so the first line is the
    // reason Main prints.
    if (!saved)
        outcome = {AuthorCommands::Status::NotSaved,
                   {"the materials file " + MaterialLibrary::Of(target.GetScene().GetEngine()).Path() +
                    " could not be written; nothing was saved"}};
    return outcome;
}
} // namespace

AuthorCommands::Outcome AuthorCommands::Run(Engine& engine, const std::string& object, const std::string& command) {
    SceneObject* target = ScriptWorldActions::Resolve(engine, object);
    if (!target) return {Status::NoObject, {"no object named '" + object + "' in the loaded scene"}};
    // Has to come before the command, or its changes would be in both snapshots and none would be
    // reported.
    SceneChanges before = SceneChanges::Take(engine);
    if (MaterialTools::Find(command)) return RunMaterialTool(*target, command);
    switch (ScriptCalls::Call(*target, command)) {
    case ScriptCalls::Result::NoSuchCommand:
        return {Status::NoCommand, {"no command '" + command + "'; the commands are " + JoinedCommands()}};
    case ScriptCalls::Result::NotOnObject: {
        // The part before the first dot: "Door.Open" gives "Door".
        std::string component = command.substr(0, command.find('.'));
        return {Status::NoCommand, {"'" + target->Path() + "' has no " + component + " to run " + command + " on"}};
    }
    case ScriptCalls::Result::Called: break;
    }
    return {Status::Done, SceneChanges::Take(engine).Since(before)};
}

int AuthorCommands::Main(const CommandLine& options) {
    // The report alone goes to stdout; warnings and errors of the scene go to stderr.
    Log::SetConsoleEnabled(false);
    int sink = Log::AddSink([](LogLevel level, const std::string& text) {
        if (level != LogLevel::Info) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
    });
    // Without --seed the seed is 1, so repeated runs start from the same random state.
    Random::InitState(options.seed.value_or(1));
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    AddStandardSubsystems(engine);
    RegisterScenes(engine.Scenes(), StartOptions{0});
    int code = 0;
    if (!engine.Scenes().IsRegistered(options.authorScene)) {
        std::fprintf(stderr, "wickmaw: no scene '%s'; the scenes are %s\n", options.authorScene.c_str(),
                     JoinedScenes().c_str());
        code = 3;
    } else {
        LoadBehindTheManagers(engine, options.authorScene, options.level);
        Outcome outcome = Run(engine, options.authorObject, options.authorCommand);
        if (outcome.status != Status::Done) {
            // Each outcome of Run other than Done carries one line, so front() has something to
            // return.
            std::fprintf(stderr, "wickmaw: %s\n", outcome.lines.front().c_str());
            code = outcome.status == Status::NotSaved ? 4 : 3;
        } else {
            std::printf("%s on %s in %s:\n", options.authorCommand.c_str(), options.authorObject.c_str(),
                        options.authorScene.c_str());
            for (const std::string& line : outcome.lines) std::printf("  %s\n", line.c_str());
            // The first format has no conversion, and printf ignores the extra count.
            std::printf(outcome.lines.empty() ? "nothing changed\n" : "%zu changes\n", outcome.lines.size());
        }
    }
    Log::RemoveSink(sink);
    return code;
}
