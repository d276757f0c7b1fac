/*
 * Parses the command line once and takes a single path: help, version, error, author command or
 * game. Help and version are tested before the error, so they win and exit with 0 even when an
 * error is set too.
 */
#include "app/AuthorCommands.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "platform/scene/Application.h"

#include <cstdio>

int main(int argc, char** argv) {
    CommandLine options = CommandLine::Parse(argc, argv);
    if (options.showHelp) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("wickmaw %s\n", Application::Version().c_str());
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "wickmaw: %s\n%s", options.error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (!options.authorScene.empty()) return AuthorCommands::Main(options);
    return GameApp(std::move(options)).Run();
}
