#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/Ref.h"

/// One source in the audio library, with what it was doing at the last pause.
class KeepAudioTrack {
public:
    Ref<AudioSource> source;
    bool wasPlaying = false;
    bool wasLooping = false;
    float clipPos = 0.0f;

    explicit KeepAudioTrack(AudioSource* _source) : source(_source) {}

    /// Records playing, loop and position, then stops a playing source.
    void PauseAudio();
    /// Replays from the recorded position, only if it was playing; the record stays as it is.
    void ResumeAudio();
    void ResetTrack();
};
