#include "app/BrowserSession.h"
#include "app/CommandLine.h"
#include "platform/scene/Application.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

// The page gives the command line (Module.arguments); the browser calls one frame per animation frame.
int main(int argc, char** argv) {
    CommandLine options = CommandLine::Parse(argc, argv);
    if (options.error.empty() && !options.authorScene.empty()) options.error = "--author runs on the desktop only";
    if (!options.error.empty()) {
        std::fprintf(stderr, "wickmaw: %s\n%s", options.error.c_str(), CommandLine::Usage());
        BrowserPage::Quit(2);
        return 2;
    }
    if (options.showHelp || options.showVersion) {
        if (options.showHelp) std::fputs(CommandLine::Usage(), stdout);
        else std::printf("wickmaw %s\n", Application::Version().c_str());
        BrowserPage::Quit(0);
        return 0;
    }
    options.consoleTrace = true;
    // A script times its steps as on the desktop's headless runs, however slowly the page draws.
    if (!options.scriptPath.empty()) options.fixedStep = true;
    if (options.dataDir.empty()) options.dataDir = std::string(BrowserStorage::kMountPoint) + "/wickmaw";
    if (BrowserPage::IsPhone()) options.phone = true;
    BrowserPage::QuietPointerLockRefusals();
    BrowserStorage::StartLoading();
    static BrowserSession session(std::move(options));
    emscripten_set_main_loop_arg([](void* s) { static_cast<BrowserSession*>(s)->Frame(); }, &session, 0, true);
    return 0;
}
