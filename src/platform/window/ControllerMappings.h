#pragma once

#include <cstddef>
#include <string>

/// The game controller mapping database (`gamecontrollerdb.txt`): one SDL mapping a line, `#` comments.
/// Read by our own code, so the file's caps hold and a FIFO or device in its place is refused at once;
/// each line for this platform (or for none) is handed to SDL.
class ControllerMappings {
public:
    /// A database of every known pad is about half a megabyte.
    static constexpr size_t kMaxFileBytes = 4u << 20;
    /// SDL's own mappings are a few hundred bytes a line.
    static constexpr size_t kMaxLineBytes = 4096;

    struct Tally {
        int added = 0;
        /// Lines SDL refused, and lines too long or holding NUL bytes.
        int refused = 0;
    };

    /// Reads `path` and adds its mappings; a missing file adds none, silently. Anything else that keeps it
    /// from being read gives one warning naming the file.
    static Tally AddFromFile(const std::string& path);
    /// Adds the mappings in `text`, line by line, skipping blank lines, comments and other platforms' lines.
    static Tally AddFromText(const std::string& text);
    /// Whether the mapping `line` is for `platform` ("Linux"): a line without a `platform:` field is for all.
    static bool ForPlatform(const std::string& line, const std::string& platform);
};
