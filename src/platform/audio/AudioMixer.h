#pragma once

#include "platform/audio/AudibleSound.h"
#include "platform/math/Vector3.h"
#include "platform/scene/EngineSubsystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HrtfSet.h"
#include "platform/audio/RoomReverb.h"
#include "platform/scene/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AudioClip;
class AudioDevice;
class AudioListener;
class AudioSource;
class Engine;

/// The engine's software mixer: one voice per playing clip of every AudioSource (main clip and
/// one-shots), resampled for pitch with linear interpolation, scaled by volume and 3D roll-off, then
/// the master volume and a soft clip. A 3D source is heard through the head responses of an HrtfSet
/// while one is in use (its direction from the active AudioListener picks them), else panned by how far
/// it lies to the listener's right or left (speakers, or no set to be had). While a room reverb
/// level is set, the Effects group also feeds a RoomReverb (music stays dry).
///
/// Frame work happens in LateUpdate, once the game has made its calls and the camera has moved:
/// the mixer reads back voice positions into the sources, then hands the audio thread a new voice
/// list. Voices live under one mutex; Fill holds it while mixing one buffer and the frame sync
/// holds it for a merge that neither allocates nor frees.
///
/// Without a device (silent mode: headless runs, tests, no sound card) positions advance in
/// LateUpdate by the frame's unscaled time, as a real device would: a time scale of 0 does not
/// pause sound; the game pauses its sources itself. While the device is still opening they wait,
/// so a sound started meanwhile plays from its start once the device is there.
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

    using DeviceOpener = std::function<std::unique_ptr<AudioDevice>(AudioMixer&, std::string& report)>;
    /// Starts opening the default output device on a thread of its own and returns at once; the
    /// first LateUpdate after it is done takes it (or, when there is none, logs why and goes on in
    /// silent mode). Headless runs never call it. `open` stands in for the SDL device in tests.
    void OpenDevice(DeviceOpener open = {});
    /// Waits for an open in progress, then closes the device.
    void CloseDevice();
    bool HasDevice() const { return m_device != nullptr; }
    bool DeviceOpening() const { return m_opening.valid(); }

    float MasterVolume() const { return m_masterVolume; }
    /// Clamped to [0, 1].
    void SetMasterVolume(float volume);
    float GroupVolume(AudioGroup group) const { return m_groupVolume[static_cast<size_t>(group)]; }
    /// Scales every source of the group; clamped to [0, 1].
    void SetGroupVolume(AudioGroup group, float volume);
    /// Pauses every source that does not ignore the listener pause.
    bool ListenerPaused() const { return m_listenerPaused; }
    void SetListenerPaused(bool paused) { m_listenerPaused = paused; }
    /// How much of the room the listener hears (0 = outdoors, 1 = a full room); clamped to [0, 1].
    /// The audio thread glides to it over RoomReverb::kGlideSeconds.
    float RoomReverbTarget() const { return m_roomTarget; }
    void SetRoomReverb(float level);

    /// Spatialises 3D sources with head responses (true) or by panning (false). The first time in a run
    /// it is switched on it reads HrtfSet::kDefaultPath; without a usable set it logs why once and pans.
    void SetHrtfEnabled(bool enabled);
    /// Uses `set` for 3D sources from now on; nullptr pans them.
    void SetHrtf(std::shared_ptr<const HrtfSet> set) { m_hrtf = std::move(set); }
    bool HrtfActive() const { return m_hrtf != nullptr; }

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
    // Mono input kept from one buffer to the next for the head responses' taps and onset delays.
    static constexpr int kHrtfHistory = HrtfSet::kMaxTaps + HrtfSet::kMaxDelay;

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
        // Heard in the room (Effects group).
        bool roomSend = false;
        bool paused = false;
        bool ended = false;
        // 3D part heard through head responses: its gain, ramped like the others, the responses
        // wanted and the ones the audio thread last used (crossfaded when they differ).
        bool hrtf = false;
        float hrtfGain = 0, curHrtfGain = 0;
        HrtfSet::Response response;
        HrtfSet::Response curResponse;
        std::array<float, kHrtfHistory> history{};
    };
    struct Readback {
        uint64_t id;
        double position;
        bool ended;
    };

    void TakeOpenedDevice();
    void ReadBack();
    void BuildVoices();
    void Merge();
    Voice MakeVoice(const AudioSource& source, uint64_t id, std::shared_ptr<AudioClip> clip, float gain,
                    bool loop) const;
    void SpatialiseWithHrtf(Voice& v, Vector3 offset, float distance, float gain) const;
    void MixVoice(Voice& v, float* out, int frames);
    // Resamples the voice's next `frames` frames into interleaved stereo `in`, silence after its end.
    static void ReadVoice(Voice& v, float* in, int frames);
    static void MixGains(Voice& v, const float* in, float* out, int frames);
    void MixHrtf(Voice& v, const float* in, float* out, int frames);
    // Mixes the voices with the room's send apart and adds the room's answer to them.
    void MixThroughRoom(float* out, int frames);
    static void AdvanceVoice(Voice& v, double outputFrames);
    const Readback* FindReadback(uint64_t id) const;

    Engine* m_engine = nullptr;
    std::vector<Ref<AudioSource>> m_sources;
    std::vector<Ref<AudioListener>> m_listeners;
    float m_masterVolume = 1.0f;
    float m_groupVolume[static_cast<size_t>(AudioGroup::Count)] = {1.0f, 1.0f};
    bool m_listenerPaused = false;
    float m_roomTarget = 0.0f;
    bool m_warnedNoListener = false;
    // The active listener's pose for this sync.
    bool m_hasListener = false;
    Vector3 m_listenerPosition;
    Vector3 m_listenerRight = Vector3::Right;
    Vector3 m_listenerForward = Vector3::Forward;
    Vector3 m_listenerUp = Vector3::Up;
    std::shared_ptr<const HrtfSet> m_hrtf;

    // Main thread: voices wanted this frame, sorted by id; swapped with m_live under the lock.
    std::vector<Voice> m_next;
    std::vector<Readback> m_readback;
    // Size of m_live at the last merge (m_live only changes size there).
    size_t m_liveCount = 0;

    // Shared with the audio thread, under m_mutex.
    mutable std::mutex m_mutex;
    std::vector<Voice> m_live;
    float m_liveMaster = 1.0f;
    float m_liveRoomTarget = 0.0f;
    RoomReverb m_room;
    // The room's send, interleaved stereo; grown only when a buffer is larger than any before.
    std::vector<float> m_roomSend;
    // One voice's resampled input, its mono line through the head responses and one ear's sum.
    std::vector<float> m_voiceIn;
    std::vector<float> m_hrtfLine;
    std::vector<float> m_hrtfEar;

    struct Opened {
        std::unique_ptr<AudioDevice> device;
        std::string report;
    };
    std::future<Opened> m_opening;
    std::unique_ptr<AudioDevice> m_device;
};
