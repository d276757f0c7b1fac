/*
 * Asks SDL to open the address with the desktop's default handler.
 */
#include "platform/window/SystemBrowser.h"

#include <SDL.h>

bool SystemBrowser::Open(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }
