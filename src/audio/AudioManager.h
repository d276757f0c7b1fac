#pragma once

#include "audio/KeepAudioTrack.h"
#include "core/utils/SingletonX.h"

#include <memory>
#include <vector>

class AudioClip;

/// All game sound: an effects source, a music source, the two sound switches (kept in the settings
/// store when SaveSettings is on) and the library of every source in play, paused and resumed together.
class AudioManager : public Ombrel::Utils::SingletonX<AudioManager> {
public:
    bool SaveSettings = false;
    static inline bool IsSfxOn = true;
    static inline bool IsMusicOn = true;
    static constexpr const char* SFX_KEY = "SFX_KEY";
    static constexpr const char* MUSIC_KEY = "MUSIC_KEY";

    Ref<AudioSource> sfx_source;
    Ref<AudioSource> music_source;
    std::vector<KeepAudioTrack> audioTracks;

    /// Loops `bgClip` on the music source from the start, unless it already plays and
    /// `ReturnIfAlreadyPlaying` is set. Nothing while music is off or without a clip.
    void PlayMusic(const std::shared_ptr<AudioClip>& bgClip, float volume = 1.0f, bool ReturnIfAlreadyPlaying = true);
    AudioSource* GetMusicSource() const { return music_source.Get(); }
    float GetCurrentMusicTime() const;
    /// One-shot effects overlap; otherwise the effects source plays the clip. Nothing while effects are off.
    void PlaySfx(const std::shared_ptr<AudioClip>& sfxClip, bool oneShot = true, float volume = 1.0f);
    /// Registers a source once; a second registration logs "Same Source Found!".
    void AddNewAudioLibrary(AudioSource* newSource);
    void PauseAllSounds();
    /// Resumes what was playing at the last pause; nothing (logged) while music is off.
    void ResumeAllSounds();
    void CleanUpNullSources();
    void SaveAudioSettings();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F>
    void WalkLibrary(F&& visit);
    void LoadAudioSettings();
};
