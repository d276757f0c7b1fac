#pragma once

#include "platform/ui/FontStyle.h"

#include <memory>
#include <string>

/// Where the platform keeps its font files: a face by family and style. The desktop asks fontconfig
/// (FontconfigFinder); a build that packs its fonts opens them by path (FontFolder).
class FontFinder {
public:
    virtual ~FontFinder() = default;
    /// The file of `family` in `style`; another sans-serif face in that style when the family is not
    /// there; empty when there is no face at all.
    virtual std::string Find(const std::string& family, FontStyle style) const = 0;

    /// The finder the UI's fonts come from: the one set, else a FontFolder over the usual folder.
    static const FontFinder& Current();
    static void Set(std::unique_ptr<FontFinder> finder);
};
