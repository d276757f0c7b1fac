#include "platform/net/DesktopReachability.h"

#include <emscripten/emscripten.h>

EM_JS(int, BrowserIsOnline, (), { return navigator.onLine ? 1 : 0; });

// The browser knows whether it is online; the route table is the desktop's.
DesktopReachability::DesktopReachability(std::string routeTable) : m_routeTable(std::move(routeTable)) {}

bool DesktopReachability::IsReachable() { return BrowserIsOnline() != 0; }
