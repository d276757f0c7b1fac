/*
 * Stops a source and later restarts it from the state recorded at the pause.
 */
#include "audio/KeepAudioTrack.h"

void KeepAudioTrack::PauseAudio() {
    AudioSource* s = source.Get();
    if (!s) return;
    // Read before Stop, after which IsPlaying could no longer tell whether to resume.
    wasPlaying = s->IsPlaying();
    wasLooping = s->Loop();
    clipPos = s->Time();
    if (wasPlaying) s->Stop();
}

void KeepAudioTrack::ResumeAudio() {
    AudioSource* s = source.Get();
    if (!s || !wasPlaying) return;
    s->SetLoop(wasLooping);
    s->SetTime(clipPos);
    s->Play();
}

void KeepAudioTrack::ResetTrack() {
    clipPos = 0.0f;
    wasPlaying = false;
    wasLooping = false;
    if (AudioSource* s = source.Get()) s->Stop();
}
