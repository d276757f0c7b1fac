/*
 * Builds a file path from family and style and returns it only if a regular file exists; a failed
 * check yields empty, not an exception.
 */
#include "platform/ui/FontFolder.h"

#include <algorithm>
#include <filesystem>

std::string FontFolder::Find(const std::string& family, FontStyle style) const {
    std::string name = family;
    std::erase(name, ' ');
    const std::string path = m_folder + "/" + name + (style == FontStyle::Bold ? "-Bold" : "") + ".ttf";
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}
