#pragma once

#include "content/SoundRecipes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// Rendered clips kept on disk, one file per clip named after it and keyed by a hash of its recipe
/// (name, seed, take, recipe version), so a changed recipe never reads an old file. Files are written
/// whole under a temporary name and renamed. Safe on any thread; it logs nothing.
class PcmFileStream;

class SoundCache {
public:
    /// Interleaved samples and their channel count.
    struct Pcm {
        int channels = 1;
        std::vector<float> samples;
        /// Set instead of the samples for a long clip played from its file.
        std::shared_ptr<PcmFileStream> stream;
    };
    enum class Lookup { Hit, Missing, Damaged };

    /// A cache in `directory`; an empty directory caches nothing.
    explicit SoundCache(std::string directory);

    /// $XDG_CACHE_HOME/wickmaw/sounds, else ~/.cache/wickmaw/sounds; empty without either.
    static std::string DefaultDirectory();
    static uint64_t KeyOf(const SoundRecipes::Recipe& recipe);

    /// Fills `pcm` from the recipe's file; Damaged for a short, foreign or corrupt file.
    Lookup Read(const SoundRecipes::Recipe& recipe, Pcm& pcm) const;
    /// The recipe's file to stream from when it holds at least `minSamples` samples and is whole;
    /// nullptr otherwise. Checked in blocks, so the samples never sit in memory at once.
    std::shared_ptr<PcmFileStream> OpenStream(const SoundRecipes::Recipe& recipe, size_t minSamples) const;
    /// Stores `pcm` for the recipe; false when the folder or file cannot be written.
    bool Write(const SoundRecipes::Recipe& recipe, const Pcm& pcm) const;
    bool Enabled() const { return !m_directory.empty(); }

private:
    std::string PathOf(const SoundRecipes::Recipe& recipe) const;

    std::string m_directory;
};
