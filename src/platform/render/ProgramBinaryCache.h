#pragma once

#include <cstdint>
#include <string>

/// Linked programs kept on disk as the driver's own binaries, so a second start links without compiling.
/// Off until a folder is set; also off where the driver offers no binary formats. Current context only.
class ProgramBinaryCache {
public:
    /// Where the binaries go (made when first written); empty turns the cache off.
    static void SetFolder(std::string folder);
    /// `$XDG_CACHE_HOME/wickmaw/shaders`, or `~/.cache/wickmaw/shaders`; empty when neither is known.
    static std::string DefaultFolder();
    /// Loads the binary stored for these sources into `program`; true when it linked.
    static bool Load(uint32_t program, const char* vertex, const char* fragment);
    /// Marks a program about to be linked so its binary can be read back afterwards.
    static void Prepare(uint32_t program);
    /// Stores the binary of the linked `program` for these sources.
    static void Store(uint32_t program, const char* vertex, const char* fragment);
    /// Binary formats the current driver offers (0 means the cache has nothing to keep).
    static int FormatCount();
};
