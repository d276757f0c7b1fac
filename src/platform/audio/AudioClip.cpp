#include "platform/audio/AudioClip.h"

#include "platform/log/Log.h"

#include <cmath>

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : m_name(std::move(name)), m_channels(channels), m_sampleRate(sampleRate), m_samples(std::move(samples)) {
    if (m_channels != 1 && m_channels != 2) {
        Log::Warning("Audio: clip '" + m_name + "' has " + std::to_string(channels) +
                     " channels; only mono and stereo are supported, the clip is left empty");
        m_channels = 1;
        m_samples.clear();
    }
    if (m_sampleRate <= 0) {
        Log::Warning("Audio: clip '" + m_name + "' has sample rate " + std::to_string(sampleRate) +
                     "; using 48000");
        m_sampleRate = kDefaultSampleRate;
    }
    m_samples.resize(m_samples.size() - m_samples.size() % static_cast<size_t>(m_channels));
    int bad = 0;
    for (float& s : m_samples)
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        }
    if (bad > 0)
        Log::Warning("Audio: clip '" + m_name + "' had " + std::to_string(bad) + " non-finite samples");
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, std::vector<float> samples,
                                             int sampleRate) {
    return std::make_shared<AudioClip>(std::move(name), channels, std::move(samples), sampleRate);
}
