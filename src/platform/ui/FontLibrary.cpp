/*
 * Settles the regular and bold files at construction, then serves fonts from a cache keyed by
 * style index and clamped pixel size. Failed loads are cached as null too, so a bad file is not
 * reopened on each request.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/log/Log.h"
#include "platform/ui/FontFolder.h"

#include <algorithm>
#include <cstdlib>

FontLibrary::FontLibrary() {
    const char* dir = std::getenv("WICKMAW_FONT_DIR");
    // Built even when the variable is unset, because `finder` may refer to it and needs it alive
    // for both lookups.
    const FontFolder named(dir && *dir ? dir : "");
    const FontFinder& finder = dir && *dir ? static_cast<const FontFinder&>(named) : FontFinder::Current();
    m_files[0] = finder.Find(kFamily, FontStyle::Regular);
    m_files[1] = finder.Find(kFamily, FontStyle::Bold);
    if (m_files[1].empty()) m_files[1] = m_files[0];
    if (m_files[0].empty()) Log::Error(std::string("UI: no font face found; text is not drawn"));
    else Log::Debug("UI: fonts " + m_files[0] + " and " + m_files[1]);
}

Font* FontLibrary::Get(FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    auto key = std::make_pair(Index(style), pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second.get();
    const std::string& path = m_files[Index(style)];
    std::unique_ptr<Font> font = Font::Load(path, pixelSize);
    // insert() reports true only for a new path, so one bad file requested at ten sizes warns
    // once.
    if (!font && m_reported.insert(path).second)
        Log::Warning("UI: cannot load font '" + path + "'; text in it is not drawn");
    Font* raw = font.get();
    m_fonts.emplace(key, std::move(font));
    return raw;
}

Font* FontLibrary::FindByAtlasId(uint32_t atlasId) const {
    for (const auto& [key, font] : m_fonts)
        if (font && font->AtlasId() == atlasId) return font.get();
    return nullptr;
}

void FontLibrary::SetFontFile(FontStyle style, std::string path) {
    size_t index = Index(style);
    m_files[index] = std::move(path);
    // Null entries go too, so sizes that failed are tried again with the new path. Pointers Get()
    // returned for this style dangle afterwards.
    std::erase_if(m_fonts, [index](const auto& item) { return item.first.first == index; });
}
