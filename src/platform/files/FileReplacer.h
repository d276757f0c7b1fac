#pragma once

#include <string>

/// Replaces a file's contents all at once: the new text goes to a fresh temporary file beside it (a unique
/// name, created exclusively, so nothing planted there is followed or overwritten), is synced, then
/// renamed over the file. A symlinked file is written through: its target is replaced and the link stays.
class FileReplacer {
public:
    /// False, with `error` saying what failed, when the text could not be written completely; the file is
    /// then as it was and no temporary file is left.
    static bool Write(const std::string& path, const std::string& text, std::string& error);
};
