#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <cstdio>

int main(int argc, char** argv) {
    CommandLine options = CommandLine::Parse(argc, argv);
    if (options.showHelp) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "wickmaw: %s\n%s", options.error.c_str(), CommandLine::Usage());
        return 2;
    }
    return GameApp(std::move(options)).Run();
}
