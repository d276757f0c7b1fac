/*
 * Passes https addresses on to SystemBrowser, and in headless runs logs them instead.
 */
#include "platform/window/DesktopUrlOpener.h"

#include "platform/log/Log.h"
#include "platform/window/SystemBrowser.h"

bool DesktopUrlOpener::Open(const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        Log::Warning("Url: only https addresses are opened; not " + url);
        return false;
    }
    if (m_headless) {
        Log::Info("Url: would open " + url);
        return true;
    }
    Log::Info("Url: opening " + url);
    return SystemBrowser::Open(url);
}
