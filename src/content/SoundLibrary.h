#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class AudioClip;

/// Every sound the game plays, synthesised in code from fixed seeds: music, ambience loops,
/// weapons, footsteps by ground, creatures, birds, scares, interface sounds.
/// Clips are rendered on first Get and cached; the same name always gives the same samples
/// (peaks at 0.9, mono for sounds placed in the world, stereo for music and wide ambience).
/// Main thread only. One library usually lives in the engine's AssetStore.
class SoundLibrary {
public:
    SoundLibrary() = default;
    /// Waits for background rendering to end.
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    /// Every clip name, in a fixed order.
    static const std::vector<std::string>& Names();
    static bool Has(const std::string& name);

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
    static Rendered Render(const std::string& name);

    std::map<std::string, std::shared_ptr<AudioClip>> m_cache;
    std::map<std::string, std::shared_future<Rendered>> m_pending;
    std::vector<std::thread> m_workers;
};
