#pragma once

#include "platform/ui/FontFinder.h"

/// Font files by path in one folder, named after the family without spaces: "DejaVu Sans" is
/// DejaVuSans.ttf and DejaVuSans-Bold.ttf. For builds that pack their fonts, and WICKMAW_FONT_DIR.
class FontFolder final : public FontFinder {
public:
    static constexpr const char* kUsualFolder = "/usr/share/fonts/truetype/dejavu";

    explicit FontFolder(std::string folder) : m_folder(std::move(folder)) {}
    /// The file when it is there, else empty.
    std::string Find(const std::string& family, FontStyle style) const override;

private:
    std::string m_folder;
};
