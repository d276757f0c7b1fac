/*
 * Holds what the game wants a source to play and leaves the sound itself to the mixer, which reads
 * these fields at its next sync. Play and PlayOneShot take new voice ids and Stop forgets them,
 * which makes the mixer start or drop the matching voices. m_time serves both ways: it carries a
 * requested start while a seek is pending and the playback position otherwise.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again does not interrupt it. A different clip stops the main voice but
    // leaves one-shots playing.
    if (clip == m_clip) return;
    m_clip = std::move(clip);
    m_state = State::Stopped;
    m_voice = 0;
    m_time = 0.0f;
    m_seekPending = false;
}

void AudioSource::SetVolume(float volume) {
    m_volume = Mathf::Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = Mathf::Clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::SetSpatialBlend(float blend) {
    m_spatialBlend = Mathf::Clamp01(blend);
}

void AudioSource::SetMinDistance(float distance) {
    m_minDistance = std::max(distance, 0.0f);
    // Raising the minimum pushes the maximum up with it, so the range never turns negative.
    m_maxDistance = std::max(m_maxDistance, m_minDistance);
}

void AudioSource::SetMaxDistance(float distance) {
    m_maxDistance = std::max(distance, m_minDistance);
}

void AudioSource::SetTime(float seconds) {
    float length = m_clip ? m_clip->Length() : 0.0f;
    // Just short of the end, so that a seek never lands on a finished clip.
    float last = std::max(0.0f, length - 1.0f / static_cast<float>(AudioMixer::kOutputRate));
    m_time = Mathf::Clamp(seconds, 0.0f, last);
    m_seekPending = true;
}

void AudioSource::Play() {
    if (!m_clip || !CanPlay("Play")) return;
    Register();
    // A new voice id: the mixer drops the old voice and starts a fresh one.
    m_voice = AudioMixer::NewVoiceId();
    m_state = State::Playing;
    m_paused = false;
    // SetTime(2) before Play starts at two seconds; without a pending seek Play starts from the
    // beginning.
    if (!m_seekPending) m_time = 0.0f;
    m_seekPending = true;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale, std::string caption) {
    if (!clip || !CanPlay("PlayOneShot")) return;
    Register();
    m_oneShots.push_back(
        OneShot{AudioMixer::NewVoiceId(), std::move(clip), std::max(volumeScale, 0.0f), std::move(caption)});
}

void AudioSource::Stop() {
    m_state = State::Stopped;
    m_paused = false;
    m_voice = 0;
    m_time = 0.0f;
    m_seekPending = false;
    m_oneShots.clear();
}

// The state stays Playing, so the voice remains in the mixer and keeps its position.
void AudioSource::Pause() {
    m_paused = true;
}

void AudioSource::UnPause() {
    m_paused = false;
}

void AudioSource::Awake() {
    Register();
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Register() {
    // Awake and both play calls come here, so a source played before its Awake is still
    // registered, and only once.
    if (m_registered) return;
    m_registered = true;
    Engine& engine = GetObject().GetScene().GetEngine();
    engine.Subsystems().Get<AudioMixer>().Register(*this, engine);
}

bool AudioSource::CanPlay(const char* what) {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string("Audio: ") + what + " on a disabled audio source ('" + GetObject().Name() +
                 "') does nothing");
    return false;
}
