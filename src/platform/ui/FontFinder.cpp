/*
 * Holds one finder for the whole process, creating a FontFolder on request while none is set.
 * Replacing it destroys the previous finder, so references from Current() must not be kept across
 * Set().
 */
#include "platform/ui/FontFinder.h"

#include "platform/ui/FontFolder.h"

namespace {
std::unique_ptr<FontFinder>& Slot() {
    static std::unique_ptr<FontFinder> finder;
    return finder;
}
} // namespace

const FontFinder& FontFinder::Current() {
    if (!Slot()) Slot() = std::make_unique<FontFolder>(FontFolder::kUsualFolder);
    return *Slot();
}

void FontFinder::Set(std::unique_ptr<FontFinder> finder) { Slot() = std::move(finder); }
