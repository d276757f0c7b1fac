#pragma once

#include <memory>
#include <string>

class AudioClip;
class AudioSource;

/// Chainable helpers on audio sources: each takes the source and returns it.
/// XPlay follows the music switch, XPlayOneShot the effects switch.
class AudioSourceX {
public:
    static AudioSource& XPlay(AudioSource& source, const std::shared_ptr<AudioClip>& clip);
    /// `caption`, when not empty, is the one-shot's caption in place of its clip's.
    static AudioSource& XPlayOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                                     const std::string& caption = {});
    static AudioSource& SetLoop(AudioSource& source, bool loop);
    static AudioSource& SetVolume(AudioSource& source, float volume);
    static AudioSource& SetPitch(AudioSource& source, float pitch);
    /// Registers the source in the audio manager's library.
    static AudioSource& AddInMusicLibrary(AudioSource& source);

    /// Writes a `sound` event for `clip` played on `source`.
    static void TraceSound(const AudioSource& source, const AudioClip& clip, bool oneShot);
};
