#pragma once

#include "content/SoundRecipes.h"

#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class AudioClip;

/// The clips of a list of recipes, synthesised in code from their fixed seeds.
/// Clips are rendered on first Get and cached; the same name always gives the same samples
/// (peaks at 0.9). Main thread only.
class SoundLibrary {
public:
    /// A library of `recipes` (names unique).
    explicit SoundLibrary(std::vector<SoundRecipes::Recipe> recipes);
    /// Waits for background rendering to end.
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    /// Every clip name, in the order of the recipes.
    std::vector<std::string> Names() const;
    bool Has(const std::string& name) const;

    /// The clip called `name`, rendered on first use; nullptr (logged) for an unknown name.
    std::shared_ptr<AudioClip> Get(const std::string& name);
    /// Renders every clip now (a loading screen can call it to avoid hitches later).
    void Preload();
    /// Starts rendering `names` (unknown ones are skipped) on one worker thread, in order; a later Get of
    /// one of them takes the finished samples, waiting only if they are not ready yet.
    void PrepareInBackground(const std::vector<std::string>& names);
    /// Writes the clip as a 16-bit PCM WAV; false (logged) for an unknown name or a write failure.
    [[nodiscard]] bool WriteWav(const std::string& name, const std::string& path);

private:
    /// Interleaved samples and channel count of a rendered clip, before it becomes an AudioClip.
    struct Rendered {
        int channels = 1;
        std::vector<float> samples;
    };
    static Rendered Render(const SoundRecipes::Recipe& recipe);
    const SoundRecipes::Recipe* Find(const std::string& name) const;

    std::vector<SoundRecipes::Recipe> m_recipes;
    std::map<std::string, std::shared_ptr<AudioClip>> m_cache;
    std::map<std::string, std::shared_future<Rendered>> m_pending;
    std::vector<std::thread> m_workers;
};
