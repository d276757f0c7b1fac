#pragma once

#include <string>
#include <vector>

class AudioClipSources;
class SoundLibrary;

/// Scene authoring of the named-clip registry: each field gets the library clip of the same name.
class ClipRegistry {
public:
    /// Every field name of AudioClipSources, in declaration order.
    static const std::vector<std::string>& FieldNames();
    /// Fills the fields named in `names` from `library` (rendering those clips on first use). Unknown
    /// names log a warning and are skipped.
    static void Fill(AudioClipSources& clips, SoundLibrary& library, const std::vector<std::string>& names);
};
