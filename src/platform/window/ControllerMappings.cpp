/*
 * Feeds a text of controller mappings to SDL and counts what became of its lines. AddFromFile
 * reads the file under a size cap and passes its text to AddFromText, which cuts it into lines for
 * AddLine. SDL's game controller subsystem should be up by then, as Window arranges.
 */
#include "platform/window/ControllerMappings.h"

#include "platform/files/RegularFile.h"
#include "platform/log/Log.h"

#include <SDL.h>

namespace {
constexpr const char* kPlatformField = "platform:";

/// `line` without surrounding spaces, tabs and the carriage return of a Windows line end.
std::string Trimmed(const std::string& line) {
    const char* blank = " \t\r";
    size_t begin = line.find_first_not_of(blank);
    if (begin == std::string::npos) return {};
    return line.substr(begin, line.find_last_not_of(blank) - begin + 1);
}

/// What one line gives: nothing (blank, comment, another platform), a mapping, or a refusal.
enum class LineResult { Skipped, Added, Refused };

// The length and NUL checks run on the raw line, before trimming, so an overlong comment counts as
// refused. A NUL would otherwise end the string early at c_str().
LineResult AddLine(const std::string& raw, const std::string& platform) {
    if (raw.size() > ControllerMappings::kMaxLineBytes || raw.find('\0') != std::string::npos)
        return LineResult::Refused;
    std::string line = Trimmed(raw);
    if (line.empty() || line[0] == '#') return LineResult::Skipped;
    if (!ControllerMappings::ForPlatform(line, platform)) return LineResult::Skipped;
    // SDL returns 1 for a new mapping and 0 for an updated one, so both count as added.
    return SDL_GameControllerAddMapping(line.c_str()) < 0 ? LineResult::Refused : LineResult::Added;
}
} // namespace

bool ControllerMappings::ForPlatform(const std::string& line, const std::string& platform) {
    size_t at = line.find(kPlatformField);
    if (at == std::string::npos) return true;
    size_t begin = at + std::char_traits<char>::length(kPlatformField);
    size_t end = line.find(',', begin);
    // Compares the whole field value: in "platform:Linux," five characters lie between begin and
    // the comma, so "Lin" does not match.
    return line.compare(begin, end == std::string::npos ? std::string::npos : end - begin, platform) == 0;
}

ControllerMappings::Tally ControllerMappings::AddFromText(const std::string& text) {
    Tally tally;
    const std::string platform = SDL_GetPlatform();
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        switch (AddLine(text.substr(begin, end - begin), platform)) {
        case LineResult::Added: ++tally.added; break;
        case LineResult::Refused: ++tally.refused; break;
        case LineResult::Skipped: break;
        }
        // Steps past the newline; after a last line without one, begin exceeds the size and the
        // loop ends.
        begin = end + 1;
    }
    return tally;
}

ControllerMappings::Tally ControllerMappings::AddFromFile(const std::string& path) {
    RegularFile::Contents file = RegularFile::Read(path, kMaxFileBytes);
    if (file.outcome == RegularFile::Outcome::Missing) return {};
    if (file.outcome != RegularFile::Outcome::Read) {
        Log::Warning("Window: the controller mappings file " + path + " " + file.problem + "; not used");
        return {};
    }
    Tally tally = AddFromText(file.text);
    if (tally.refused > 0)
        Log::Warning("Window: " + std::to_string(tally.refused) + " controller mappings in " + path +
                     " could not be used (" + std::to_string(tally.added) + " added)");
    return tally;
}
