#pragma once

#include "platform/scene/EngineSubsystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontStyle.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

/// The UI's fonts: kFamily regular and bold, loaded per pixel size on first use and kept for the run. The
/// files come from the platform's FontFinder, or from the folder WICKMAW_FONT_DIR names; a missing bold face
/// takes the regular one. A file that does not load is logged once ("UI: ..."); text in that style then
/// measures as zero and draws nothing.
class FontLibrary final : public EngineSubsystem {
public:
    static constexpr const char* kFamily = "DejaVu Sans";

    FontLibrary();

    /// The font of `style` at `pixelSize` (clamped to 1..256); nullptr when its file cannot be loaded.
    Font* Get(FontStyle style, int pixelSize);
    Font* Get(bool bold, int pixelSize) {
        return Get(bold ? FontStyle::Bold : FontStyle::Regular, pixelSize);
    }
    /// The loaded font whose atlas has `atlasId`, or nullptr.
    Font* FindByAtlasId(uint32_t atlasId) const;

    const std::string& FontFile(FontStyle style) const { return m_files[Index(style)]; }
    /// Uses `path` for `style` from now on; fonts already loaded in that style are dropped.
    void SetFontFile(FontStyle style, std::string path);

private:
    static size_t Index(FontStyle style) { return style == FontStyle::Bold ? 1 : 0; }

    std::string m_files[2];
    std::map<std::pair<size_t, int>, std::unique_ptr<Font>> m_fonts; ///< nullptr records a failed load.
    std::set<std::string> m_reported;
};
