#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <string>

namespace {
void Callback(void* user, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(user)->Fill(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(2 * sizeof(float)));
}
} // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioMixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio driver (") + SDL_GetError() + "); sound is off");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts, so the callback always sees 48 kHz stereo float.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Log::Info(std::string("Audio: device open on driver ") + SDL_GetCurrentAudioDriver());
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(id));
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(m_id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
