/*
 * Wraps calls on an audio source so that they can be chained, and adds a switch test and a trace
 * event to the two play helpers. Both test the switch and the clip first, so a blocked call
 * returns the source unchanged and writes no event. The switches are static members of
 * AudioManager, so they can be read even when no manager exists.
 */
#include "audio/AudioSourceX.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

AudioSource& AudioSourceX::XPlay(AudioSource& source, const std::shared_ptr<AudioClip>& clip) {
    if (!AudioManager::IsMusicOn || !clip) return source;
    source.SetClip(clip);
    // Rewinds, so playback starts at the beginning even if the source was partway through a clip.
    source.SetTime(0.0f);
    source.Play();
    TraceSound(source, *clip, false);
    return source;
}

AudioSource& AudioSourceX::XPlayOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                                        const std::string& caption) {
    if (!AudioManager::IsSfxOn || !clip) return source;
    source.PlayOneShot(clip, 1.0f, caption);
    TraceSound(source, *clip, true);
    return source;
}

AudioSource& AudioSourceX::SetLoop(AudioSource& source, bool loop) {
    source.SetLoop(loop);
    return source;
}

AudioSource& AudioSourceX::SetVolume(AudioSource& source, float volume) {
    source.SetVolume(volume);
    return source;
}

AudioSource& AudioSourceX::SetPitch(AudioSource& source, float pitch) {
    source.SetPitch(pitch);
    return source;
}

AudioSource& AudioSourceX::AddInMusicLibrary(AudioSource& source) {
    // Without a manager the source is left unregistered and nothing is logged.
    if (AudioManager* manager = AudioManager::Instance()) manager->AddNewAudioLibrary(&source);
    return source;
}

void AudioSourceX::TraceSound(const AudioSource& source, const AudioClip& clip, bool oneShot) {
    Engine::Current().Trace().Emit(
        "sound", {{"clip", clip.Name()}, {"source", source.GetObject().Name()}, {"oneShot", oneShot}});
}
