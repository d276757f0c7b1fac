/*
 * Opens https addresses in a new browser tab, and in headless runs logs them instead.
 */
#include "platform/window/DesktopUrlOpener.h"

#include "platform/log/Log.h"

#include <emscripten/emscripten.h>

// A new tab that cannot reach back into the game's page.
EM_JS(int, OpenBrowserTab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
    return 1;
});

bool DesktopUrlOpener::Open(const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        Log::Warning("Url: only https addresses are opened; not " + url);
        return false;
    }
    if (m_headless) {
        Log::Info("Url: would open " + url);
        return true;
    }
    Log::Info("Url: opening " + url + " in a new tab");
    // With noopener, window.open returns null even on success, so true only means the tab was
    // asked for.
    return OpenBrowserTab(url.c_str()) != 0;
}
