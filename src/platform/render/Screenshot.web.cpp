#include "platform/render/Screenshot.h"

#include "platform/log/Log.h"

// The page captures its own canvas (the browser's screenshot); the game writes no image files there.
bool Screenshot::Capture(Engine&, const std::string& path, int, int) {
    Log::Warning("Render: screenshots in the browser come from the page's canvas; " + path + " is not written");
    return false;
}

void Screenshot::LoadDriverAhead() {}
