#pragma once

#include "content/SoundRecipes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioClip;

/// The clips of a list of recipes, synthesised in code from their fixed seeds.
/// Clips are rendered once, on worker threads when asked for ahead or on first Get, and kept; the
/// same name always gives the same samples (peaks at 0.9). With a disk cache, a clip rendered by an
/// earlier run is read back instead. Main thread only.
class SoundLibrary {
public:
    /// A library of `recipes` (names unique), caching rendered clips in `cacheDirectory` (none if empty).
    explicit SoundLibrary(std::vector<SoundRecipes::Recipe> recipes, std::string cacheDirectory = {});
    /// Abandons work not started; a clip being rendered finishes on its own and is dropped.
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    /// Caches rendered clips in `directory` from now on (none if empty); only before the first clip is asked for.
    void CacheOnDisk(std::string directory);

    /// Every clip name, in the order of the recipes.
    std::vector<std::string> Names() const;
    bool Has(const std::string& name) const;

    /// The clip called `name`; one being rendered is waited for, one not started is rendered here.
    /// nullptr (logged) for an unknown name.
    std::shared_ptr<AudioClip> Get(const std::string& name);
    /// Renders every clip now (a loading screen can call it to avoid hitches later).
    void Preload();
    /// Queues `names` (unknown ones are skipped) for the worker threads, one per core, behind the
    /// clips asked for before; a later Get takes the finished samples.
    void PrepareInBackground(const std::vector<std::string>& names);
    /// True once no clip asked for ahead is still waiting or being rendered (a loading screen polls it).
    bool Prepared() const;
    /// Renders the next clip waiting for a worker on this thread (a load without workers, a clip a frame).
    void RenderNextHere();
    /// Names of the clips asked for so far (ahead or by Get), in the order they were first asked for.
    std::vector<std::string> AskedFor() const;
    /// Writes the clip as a 16-bit PCM WAV; false (logged) for an unknown name or a write failure.
    [[nodiscard]] bool WriteWav(const std::string& name, const std::string& path);

private:
    struct Work;
    static void Serve(std::shared_ptr<Work> work);
    int IndexOf(const std::string& name) const;
    void StartWorkers();
    void ReportCache();

    std::shared_ptr<Work> m_work;
    std::map<std::string, std::shared_ptr<AudioClip>> m_clips;
    bool m_workersStarted = false;
    bool m_reportedDamage = false;
};
