#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioMixer.h"

#include <SDL.h>

#include <mutex>

namespace {
// SDL's audio driver, shared by the devices open. SDL_InitSubSystem is not safe off the main thread
// (it counts every subsystem, and the video one is starting there at the same time), so the driver
// is started with SDL_AudioInit, which touches audio state only, and counted here.
std::mutex g_driverMutex;
int g_driverUsers = 0;

bool StartDriver(std::string& report) {
    std::lock_guard<std::mutex> lock(g_driverMutex);
    if (g_driverUsers == 0 && SDL_AudioInit(nullptr) != 0) {
        report = std::string("no audio driver (") + SDL_GetError() + ")";
        return false;
    }
    ++g_driverUsers;
    return true;
}

void StopDriver() {
    std::lock_guard<std::mutex> lock(g_driverMutex);
    if (--g_driverUsers == 0) SDL_AudioQuit();
}

void Callback(void* user, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(user)->Fill(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(2 * sizeof(float)));
}
} // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioMixer& mixer, std::string& report) {
    if (!StartDriver(report)) return nullptr;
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
        report = std::string("no audio device (") + SDL_GetError() + ")";
        StopDriver();
        return nullptr;
    }
    report = std::string("device open on driver ") + SDL_GetCurrentAudioDriver();
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(id));
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(m_id);
    StopDriver();
}
