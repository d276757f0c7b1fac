#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRolloff.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioMixer;

/// The mixer's volume groups; every source is in one.
enum class AudioGroup { Effects, Music, Count };

/// Plays a clip (and overlapping one-shots) through the engine's AudioMixer.
/// Main thread only. Calls take effect at the mixer's frame sync (after LateUpdate); state reads
/// (IsPlaying, Time) reflect the last sync plus the calls made since.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> Clip() const { return m_clip; }
    /// A different clip stops the main clip and rewinds it (one-shots go on).
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return m_volume; }
    /// Clamped to [0, 1].
    void SetVolume(float volume);
    float Pitch() const { return m_pitch; }
    /// Playback speed factor (also shifts the pitch); clamped to [0, 3].
    void SetPitch(float pitch);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    /// A muted source keeps playing silently.
    bool Mute() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }
    /// Play() every time the source is enabled on an active object (default true).
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    /// Keeps playing while the mixer's listener pause is on.
    bool IgnoreListenerPause() const { return m_ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore) { m_ignoreListenerPause = ignore; }
    /// The volume group the source plays in (Effects by default).
    AudioGroup Group() const { return m_group; }
    void SetGroup(AudioGroup group) { m_group = group; }

    /// 0 = 2D (no distance or pan), 1 = fully 3D; clamped to [0, 1].
    float SpatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend);
    /// Units; full volume up to here. At least 0.
    float MinDistance() const { return m_minDistance; }
    void SetMinDistance(float distance);
    /// Units; where the roll-off ends. Kept at or above MinDistance.
    float MaxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float distance);
    AudioRolloff Rolloff() const { return m_rolloff; }
    void SetRolloff(AudioRolloff rolloff) { m_rolloff = rolloff; }

    /// Playback position of the main clip, seconds; 0 when stopped (or the position set for the next Play).
    float Time() const { return m_time; }
    /// Seeks (clamped into the clip). On a stopped source, the next Play starts there.
    void SetTime(float seconds);

    /// The main clip is playing and not paused.
    bool IsPlaying() const { return m_state == State::Playing && !m_paused; }
    bool IsPaused() const { return m_paused; }
    /// One-shots still sounding.
    int OneShotCount() const { return static_cast<int>(m_oneShots.size()); }

    /// Plays the clip from the start, or from the position given by SetTime since the last Play or Stop.
    /// Warns and does nothing on a disabled source; does nothing without a clip.
    void Play();
    /// Plays `clip` once over whatever the source plays; `volumeScale` multiplies the source volume.
    /// `caption`, when not empty, is what the sound reads as while it sounds (AudibleSound::caption).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f, std::string caption = {});
    /// Stops the main clip and every one-shot; the position goes back to 0.
    void Stop();
    /// Holds the main clip and the one-shots where they are.
    void Pause();
    void UnPause();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixer;
    enum class State { Stopped, Playing };
    struct OneShot {
        uint64_t voice;
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        std::string caption;
    };

    void Register();
    bool CanPlay(const char* what);

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;
    AudioGroup m_group = AudioGroup::Effects;
    bool m_ignoreListenerPause = false;
    float m_spatialBlend = 0.0f;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;
    AudioRolloff m_rolloff = AudioRolloff::Logarithmic;

    State m_state = State::Stopped;
    bool m_paused = false;
    // Main clip's voice in the mixer, 0 when none.
    uint64_t m_voice = 0;
    float m_time = 0.0f;
    // A SetTime waiting for the mixer (playing) or for the next Play (stopped).
    bool m_seekPending = false;
    std::vector<OneShot> m_oneShots;
    bool m_registered = false;
};
