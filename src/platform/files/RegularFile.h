#pragma once

#include <cstddef>
#include <string>

/// Files the game takes from outside (scripts, controller mappings, the materials file): only a regular
/// file is read, never a FIFO, device, socket or directory (they would block or never end), and never
/// more than a cap.
class RegularFile {
public:
    enum class Outcome { Read, Missing, NotRegular, TooLarge, Failed };
    struct Contents {
        Outcome outcome = Outcome::Failed;
        std::string text;
        /// Why nothing was read, for a log line: "is a FIFO, not a regular file", "is larger than N bytes".
        std::string problem;
    };

    /// Reads at most `maxBytes` of `path` (one byte more tells a file that is too large). Opening never
    /// waits on a FIFO.
    static Contents Read(const std::string& path, size_t maxBytes);
    /// Empty when `path` is missing or a regular file (symlinks followed); otherwise what it is, as in
    /// "a FIFO".
    static std::string OtherKind(const std::string& path);
};
