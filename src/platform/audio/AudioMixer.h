#pragma once

#include "platform/audio/AudibleSound.h"
#include "platform/math/Vector3.h"
#include "platform/scene/EngineSubsystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class AudioClip;
class AudioDevice;
class AudioListener;
class AudioSource;
class Engine;

/// The engine's software mixer: one voice per playing clip of every AudioSource (main clip and
/// one-shots), resampled for pitch with linear interpolation, scaled by volume, 3D roll-off and
/// pan from the active AudioListener, then the master volume and a soft clip.
///
/// Frame work happens in LateUpdate, once the game has made its calls and the camera has moved:
/// the mixer reads back voice positions into the sources, then hands the audio thread a new voice
/// list. Voices live under one mutex; Fill holds it while mixing one buffer and the frame sync
/// holds it for a merge that neither allocates nor frees.
///
/// Without a device (silent mode: headless runs, tests, no sound card) positions advance in
/// LateUpdate by the frame's unscaled time, as a real device would: a time scale of 0 does not
/// pause sound; the game pauses its sources itself.
/// Reached through `engine.Subsystems().Get<AudioMixer>()`. Main thread, except Fill.
class AudioMixer final : public EngineSubsystem {
public:
    static constexpr int kOutputRate = 48000;
    /// How far a sound straight to one side fades in the other ear (0 = no pan, 1 = silent).
    static constexpr float kPanDepth = 0.8f;
    /// Output below this magnitude passes the soft clip untouched.
    static constexpr float kSoftClipKnee = 0.8f;

    AudioMixer();
    ~AudioMixer() override;

    /// Mixes `frames` frames of 48 kHz interleaved stereo into `interleavedStereo` (overwritten) and
    /// advances the voices. Called from the device's audio thread, or directly by tests.
    void Fill(float* interleavedStereo, int frames);
    /// Moves the voices on by `seconds` without mixing (what Fill would do to positions).
    void Advance(double seconds);

    /// Opens the default output device; false (silent mode, logged) when there is none.
    /// Headless runs never call it.
    bool OpenDevice();
    void CloseDevice();
    bool HasDevice() const { return m_device != nullptr; }

    float MasterVolume() const { return m_masterVolume; }
    /// Clamped to [0, 1].
    void SetMasterVolume(float volume);
    float GroupVolume(AudioGroup group) const { return m_groupVolume[static_cast<size_t>(group)]; }
    /// Scales every source of the group; clamped to [0, 1].
    void SetGroupVolume(AudioGroup group, float volume);
    /// Pauses every source that does not ignore the listener pause.
    bool ListenerPaused() const { return m_listenerPaused; }
    void SetListenerPaused(bool paused) { m_listenerPaused = paused; }

    /// Reads voice state back into the sources and hands the audio thread the new voice list.
    /// LateUpdate calls it; tests may call it to apply calls made outside a frame.
    void Sync();
    /// Voices the audio thread was given at the last sync.
    int VoiceCount() const;
    /// The listener the mixer hears through, or nullptr.
    AudioListener* ActiveListener() const;
    /// Every main clip and one-shot playing now (not paused, not muted) with its loudness at the active
    /// listener, appended to `out`. The player's volume settings do not count: it is what the world sounds
    /// like, not how loud the speakers are. Main thread.
    void Audible(std::vector<AudibleSound>& out) const;

    void LateUpdate() override;

    // Source side.
    void Register(AudioSource& source, Engine& engine);
    void Register(AudioListener& listener, Engine& engine);
    static uint64_t NewVoiceId();

private:
    struct Voice {
        uint64_t id = 0;
        std::shared_ptr<const AudioClip> clip;
        // Frames into the clip (fractional).
        double position = 0.0;
        // Clip frames per output frame.
        double step = 1.0;
        // Target gains: left out from left in, left out from right in, and so on.
        float ll = 0, rl = 0, lr = 0, rr = 0;
        // Gains reached by the audio thread; ramped towards the targets over one buffer.
        float curLl = 0, curRl = 0, curLr = 0, curRr = 0;
        // New position from a seek, < 0 for none.
        double seek = -1.0;
        bool loop = false;
        bool paused = false;
        bool ended = false;
    };
    struct Readback {
        uint64_t id;
        double position;
        bool ended;
    };

    void ReadBack();
    void BuildVoices();
    void Merge();
    Voice MakeVoice(const AudioSource& source, uint64_t id, std::shared_ptr<AudioClip> clip, float gain,
                    bool loop) const;
    static void MixVoice(Voice& v, float* out, int frames);
    static void AdvanceVoice(Voice& v, double outputFrames);
    const Readback* FindReadback(uint64_t id) const;

    Engine* m_engine = nullptr;
    std::vector<Ref<AudioSource>> m_sources;
    std::vector<Ref<AudioListener>> m_listeners;
    float m_masterVolume = 1.0f;
    float m_groupVolume[static_cast<size_t>(AudioGroup::Count)] = {1.0f, 1.0f};
    bool m_listenerPaused = false;
    bool m_warnedNoListener = false;
    // The active listener's pose for this sync.
    bool m_hasListener = false;
    Vector3 m_listenerPosition;
    Vector3 m_listenerRight = Vector3::Right;

    // Main thread: voices wanted this frame, sorted by id; swapped with m_live under the lock.
    std::vector<Voice> m_next;
    std::vector<Readback> m_readback;
    // Size of m_live at the last merge (m_live only changes size there).
    size_t m_liveCount = 0;

    // Shared with the audio thread, under m_mutex.
    mutable std::mutex m_mutex;
    std::vector<Voice> m_live;
    float m_liveMaster = 1.0f;

    std::unique_ptr<AudioDevice> m_device;
};
