/*
 * Keeps one file per program, holding the driver's format number followed by the raw binary. Load
 * and Store derive the same file name from the driver strings and both sources, so a program
 * stored in one run is found in the next. Around a link the order is Load first, then, if that
 * returns false, Prepare, link and Store. Each of the three does nothing when the folder is empty
 * or the driver offers no format.
 */
#include "platform/render/ProgramBinaryCache.h"

#include "platform/log/Log.h"

#include <GLES3/gl3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string g_folder;

// A null from glGetString becomes an empty string, because building a std::string from null is
// undefined.
std::string DriverText(GLenum what) {
    const GLubyte* text = glGetString(what);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The driver and both sources pick the file: a new driver or an edited shader never loads an old binary.
fs::path FileFor(const char* vertex, const char* fragment) {
    const std::string key = DriverText(GL_RENDERER) + '\n' + DriverText(GL_VERSION) + '\n' + vertex + '\n' + fragment;
    char name[32];
    // Sixteen hex digits hold a 64-bit hash, so names have a fixed length and no characters a path
    // would reject.
    std::snprintf(name, sizeof name, "%016zx.bin", std::hash<std::string>{}(key));
    return fs::path(g_folder) / name;
}

} // namespace

void ProgramBinaryCache::SetFolder(std::string folder) {
    g_folder = std::move(folder);
}

std::string ProgramBinaryCache::DefaultFolder() {
    // Only an absolute path is accepted; a relative one would make the cache depend on the working
    // directory.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return std::string(cache) + "/wickmaw/shaders";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/wickmaw/shaders";
    return "";
}

int ProgramBinaryCache::FormatCount() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats;
}

bool ProgramBinaryCache::Load(uint32_t program, const char* vertex, const char* fragment) {
    if (g_folder.empty() || FormatCount() <= 0) return false;
    std::ifstream in(FileFor(vertex, fragment), std::ios::binary);
    if (!in) return false;
    // The format comes first in the file, mirroring the write order in Store; a file too short to
    // hold it, or with nothing after it, counts as a miss.
    GLenum format = 0;
    if (!in.read(reinterpret_cast<char*>(&format), sizeof format)) return false;
    std::vector<char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (data.empty()) return false;
    glProgramBinary(program, format, data.data(), GLsizei(data.size()));
    GLint ok = 0;
    // A driver may refuse a binary it once produced, and the link status is where that shows.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok != 0;
}

void ProgramBinaryCache::Prepare(uint32_t program) {
    if (!g_folder.empty() && FormatCount() > 0) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramBinaryCache::Store(uint32_t program, const char* vertex, const char* fragment) {
    if (g_folder.empty() || FormatCount() <= 0) return;
    // A length of zero means the driver has no binary to give for this program, so no file is
    // made.
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> data(size_t(length), 0);
    GLenum format = 0;
    glGetProgramBinary(program, length, &length, &format, data.data());
    if (length <= 0) return;
    std::error_code error;
    fs::create_directories(g_folder, error);
    const fs::path path = FileFor(vertex, fragment);
    // The data goes to a side file first and takes its final name only once fully written, so Load
    // does not meet a half-written binary.
    const fs::path partial = path.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&format), sizeof format);
        out.write(data.data(), length);
        if (!out) {
            Log::Warning("Render: could not write the program cache " + partial.string());
            return;
        }
    }
    // The stream's scope has ended by here, so the data is flushed and the file closed before the
    // rename.
    fs::rename(partial, path, error);
}
