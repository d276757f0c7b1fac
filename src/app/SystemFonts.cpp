#include "app/SystemFonts.h"

#include "platform/log/Log.h"
#include "platform/ui/FontFinder.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/FontconfigFinder.h"

#include <cstdlib>
#include <memory>

// The faces through fontconfig; without any face at all the menus would be blank.
bool SystemFonts::Choose() {
    if (const char* dir = std::getenv("WICKMAW_FONT_DIR"); dir && *dir) return true;
    FontFinder::Set(std::make_unique<FontconfigFinder>());
    if (!FontFinder::Current().Find(FontLibrary::kFamily, FontStyle::Regular).empty()) return true;
    Log::Error("App: no font was found (fontconfig knows no scalable face); install one, such as Debian's "
               "fonts-dejavu-core package");
    return false;
}
