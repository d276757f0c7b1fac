#include "app/SystemFonts.h"

#include "platform/log/Log.h"
#include "platform/ui/FontFinder.h"
#include "platform/ui/FontLibrary.h"

// The page's data file carries the faces, found by the default folder finder.
bool SystemFonts::Choose() {
    if (!FontFinder::Current().Find(FontLibrary::kFamily, FontStyle::Regular).empty()) return true;
    Log::Error("App: the build carries no font face (wickmaw.data is incomplete)");
    return false;
}
