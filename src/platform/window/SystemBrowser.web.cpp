/*
 * Opens the address in a new browser tab that gets no handle to its opener.
 */
#include "platform/window/SystemBrowser.h"

#include <emscripten/emscripten.h>

EM_JS(int, OpenBrowserTab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
    return 1;
});

bool SystemBrowser::Open(const std::string& url) { return OpenBrowserTab(url.c_str()) != 0; }
