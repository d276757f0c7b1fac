/*
 * Plays music and effects through two child sources built in Awake, and keeps a list of sources to
 * pause and resume together. The two static switches are tested before a sound starts; with
 * SaveSettings on, they are loaded on enable and written back on disable. Other sources join the
 * list through AddNewAudioLibrary, which refuses duplicates, and WalkLibrary drops the entries
 * whose source has gone whenever it passes over the list.
 */
#include "audio/AudioManager.h"

#include "audio/AudioSourceX.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"

#include <algorithm>
#include <cctype>

namespace {
AudioSource& AddChildSource(SceneObject& parent, const char* name) {
    SceneObject& child = parent.GetScene().CreateObject(name, &parent.GetTransform());
    return child.AddComponent<AudioSource>();
}

// "True"/"False" in any letter case; anything else keeps the switch on, with a warning.
bool ReadSwitch(const std::string& text, const char* key) {
    std::string lower = text;
    // std::tolower is undefined for negative values other than EOF, so each character goes in as
    // unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    Log::Warning(std::string("Audio: stored ") + key + " \"" + text + "\" is not True or False; the sound stays on");
    return true;
}
} // namespace

void AudioManager::Awake() {
    CreateInstance(true);
    // A second manager stops here, before it would add child sources of its own.
    if (InstanceAlreadyExists()) return;
    AudioSource& sfx = AddChildSource(GetObject(), "SFX-Source");
    sfx.SetMaxDistance(2000.0f);
    sfx.SetRolloff(AudioRolloff::Linear);
    sfx_source = &sfx;
    music_source = &AddChildSource(GetObject(), "Music-Source");
    music_source->SetGroup(AudioGroup::Music);
    // The manager's own two sources are listed as well, so pausing everything also reaches the
    // music and effects played from here.
    AddNewAudioLibrary(sfx_source.Get());
    AddNewAudioLibrary(music_source.Get());
}

void AudioManager::OnEnable() {
    if (SaveSettings) LoadAudioSettings();
}

void AudioManager::OnDisable() {
    SaveAudioSettings();
    audioTracks.clear();
}

void AudioManager::LoadAudioSettings() {
    SettingsStore& store = SettingsSystem::Of(Engine::Current()).Store();
    // A key that was never stored reads as "True", so sound starts switched on.
    IsSfxOn = ReadSwitch(store.GetString(SFX_KEY, "True"), SFX_KEY);
    IsMusicOn = ReadSwitch(store.GetString(MUSIC_KEY, "True"), MUSIC_KEY);
}

void AudioManager::SaveAudioSettings() {
    if (!SaveSettings) return;
    SettingsStore& store = SettingsSystem::Of(Engine::Current()).Store();
    store.SetString(SFX_KEY, IsSfxOn ? "True" : "False");
    store.SetString(MUSIC_KEY, IsMusicOn ? "True" : "False");
    store.Flush();
}

void AudioManager::PlayMusic(const std::shared_ptr<AudioClip>& bgClip, float volume, bool ReturnIfAlreadyPlaying) {
    AudioSource* music = music_source.Get();
    if (!IsMusicOn || !bgClip || !music) return;
    // The running track keeps its position, and the new volume is not applied in this case.
    if (ReturnIfAlreadyPlaying && music->IsPlaying() && music->Clip() == bgClip) return;
    music->SetClip(bgClip);
    music->SetVolume(volume);
    music->SetLoop(true);
    music->SetTime(0.0f);
    music->Play();
    Engine::Current().Trace().Emit("music", {{"clip", bgClip->Name()}});
}

float AudioManager::GetCurrentMusicTime() const {
    AudioSource* music = music_source.Get();
    return music ? music->Time() : 0.0f;
}

void AudioManager::PlaySfx(const std::shared_ptr<AudioClip>& sfxClip, bool oneShot, float volume) {
    AudioSource* sfx = sfx_source.Get();
    if (!IsSfxOn || !sfxClip || !sfx) return;
    // A one-shot takes its clip and volume with the call, while the other path replaces the clip
    // and volume set on the source itself.
    if (oneShot) {
        sfx->PlayOneShot(sfxClip, volume);
    } else {
        sfx->SetClip(sfxClip);
        sfx->SetVolume(volume);
        sfx->Play();
    }
    AudioSourceX::TraceSound(*sfx, *sfxClip, oneShot);
}

void AudioManager::AddNewAudioLibrary(AudioSource* newSource) {
    if (!newSource) return;
    // Sources are compared by pointer, so two sources playing the same clip are separate entries.
    for (const KeepAudioTrack& track : audioTracks)
        if (track.source == newSource) {
            Log::Warning("Same Source Found! (" + newSource->GetObject().Name() + ")");
            return;
        }
    audioTracks.emplace_back(newSource);
}

template <class F>
void AudioManager::WalkLibrary(F&& visit) {
    // A track whose source is gone leaves the library; the walk goes on at the same index.
    for (size_t i = 0; i < audioTracks.size();) {
        if (!audioTracks[i].source) {
            // With sources A, gone, C, the erase at index 1 moves C into that slot, and the next
            // pass visits it there; stepping on would skip C.
            audioTracks.erase(audioTracks.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        visit(audioTracks[i]);
        ++i;
    }
}

void AudioManager::PauseAllSounds() {
    WalkLibrary([](KeepAudioTrack& t) { t.PauseAudio(); });
}

void AudioManager::ResumeAllSounds() {
    // Only the music switch is tested, so with music off the effects sources in the list are not
    // resumed either.
    if (!IsMusicOn) {
        Log::Warning("Can't Resume Sounds Bcz Music State Is Set To False!");
        return;
    }
    WalkLibrary([](KeepAudioTrack& t) { t.ResumeAudio(); });
}

void AudioManager::CleanUpNullSources() {
    // The empty visitor leaves just the walk's own removal of entries whose source is gone.
    WalkLibrary([](KeepAudioTrack&) {});
}
