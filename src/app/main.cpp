/*
 * Parses the command line and picks one outcome: print help or the version, report a usage error,
 * run an author command, or run the game. The exit status is 0 for the printed texts, 2 for a bad
 * command line, and otherwise whatever the chosen run returns.
 */
#include "app/AuthorCommands.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "platform/log/Log.h"
#include "platform/scene/Application.h"

#include <cstdio>

namespace {
constexpr const char* kLicence =
    "Licence: MIT (the LICENSE file; installed in share/doc/wickmaw). This is free software: you may\n"
    "change and share it. "
    "There is NO WARRANTY, to the extent permitted by law.";
} // namespace

int main(int argc, char** argv) {
    CommandLine options = CommandLine::Parse(argc, argv);
    Log::SetVerbose(options.verbose);
    if (options.showHelp) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("wickmaw %s\n%s\n", Application::Version().c_str(), kLicence);
        return 0;
    }
    // Tested after help and version, so a request for either still succeeds when an error is also
    // set.
    if (!options.error.empty()) {
        std::fprintf(stderr, "wickmaw: %s\n%s", options.error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (!options.authorScene.empty()) return AuthorCommands::Main(options);
    return GameApp(std::move(options)).Run();
}
