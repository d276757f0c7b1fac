/*
 * Asks fontconfig for the family first and for sans-serif only when that gives no scalable file.
 * The library is started by the first lookup and shut down by the destructor, only if a start
 * succeeded.
 */
#include "platform/ui/FontconfigFinder.h"

#include <fontconfig/fontconfig.h>

namespace {
/// The best scalable face fontconfig has for `family` (a family name or "sans-serif") in `style`.
std::string Match(const char* family, FontStyle style) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, style == FontStyle::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Configuration rules and then defaults must be applied to the pattern before FcFontMatch,
    // which returns the closest face and so may name another family.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    // `file` points into memory owned by `match`, so the path is copied before the pattern is
    // destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable)
        path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}
} // namespace

FontconfigFinder::~FontconfigFinder() {
    if (m_started) FcFini();
}

std::string FontconfigFinder::Find(const std::string& family, FontStyle style) const {
    // A failed start leaves m_started false, so the next lookup tries again.
    if (!m_started && !FcInit()) return {};
    m_started = true;
    std::string path = Match(family.c_str(), style);
    return path.empty() ? Match("sans-serif", style) : path;
}
