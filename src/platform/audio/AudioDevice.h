#pragma once

#include <cstdint>
#include <memory>
#include <string>

class AudioMixer;

/// The SDL output device: 48 kHz interleaved stereo float, 512-frame buffers, filled by
/// AudioMixer::Fill on SDL's audio thread. SDL stays out of this header.
class AudioDevice {
public:
    /// Opens and starts the default device for `mixer` (which must outlive it); nullptr when
    /// there is no device (no sound card, a failing driver): the game then runs in silent mode.
    /// May run on any thread (the mixer opens it on one of its own); it does not log: `report`
    /// says which driver opened or why none did.
    static std::unique_ptr<AudioDevice> Open(AudioMixer& mixer, std::string& report);
    /// Stops the device; returns once the audio thread has left the mixer.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    explicit AudioDevice(uint32_t id) : m_id(id) {}
    uint32_t m_id;
};
