#pragma once

#include <string>

/// Hands an address to the system's browser: the desktop's default handler (SDL, which asks
/// xdg-open), or in the browser build a new tab that cannot reach back into the game's page.
struct SystemBrowser {
    /// False when nothing could be asked to open it.
    static bool Open(const std::string& url);
};
