/*
 * Builds clips whose fields agree with each other even after bad input: one or two channels, a
 * positive sample rate and, in memory, whole frames of finite samples. The stream constructor runs
 * the sample constructor with no samples for these checks, then attaches the stream. ReadFrames
 * serves both kinds, so a caller need not know where the data is held.
 */
#include "platform/audio/AudioClip.h"

#include "platform/log/Log.h"

#include "platform/audio/PcmFileStream.h"

#include <algorithm>
#include <cmath>

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : m_name(std::move(name)), m_channels(channels), m_sampleRate(sampleRate), m_samples(std::move(samples)) {
    if (m_channels != 1 && m_channels != 2) {
        Log::Warning("Audio: clip '" + m_name + "' has " + std::to_string(channels) +
                     " channels; only mono and stereo are supported, the clip is left empty");
        // The count must be nonzero from here on, because the code below divides by it.
        m_channels = 1;
        m_samples.clear();
    }
    if (m_sampleRate <= 0) {
        Log::Warning("Audio: clip '" + m_name + "' has sample rate " + std::to_string(sampleRate) +
                     "; using 48000");
        m_sampleRate = kDefaultSampleRate;
    }
    // Seven floats in stereo become six, which is three frames.
    m_samples.resize(m_samples.size() - m_samples.size() % static_cast<size_t>(m_channels));
    int bad = 0;
    for (float& s : m_samples)
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        }
    if (bad > 0)
        Log::Warning("Audio: clip '" + m_name + "' had " + std::to_string(bad) + " non-finite samples");
    m_frames = static_cast<int>(m_samples.size()) / m_channels;
}

AudioClip::AudioClip(std::string name, std::shared_ptr<const PcmFileStream> stream, int sampleRate)
    : AudioClip(std::move(name), stream ? stream->Channels() : 1, {}, sampleRate) {
    // A four-channel stream was reset to mono above, so the counts differ and the clip stays
    // empty.
    if (stream && stream->Channels() == m_channels) {
        m_stream = std::move(stream);
        m_frames = static_cast<int>(m_stream->Frames());
    }
}

void AudioClip::ReadFrames(int64_t first, int count, float* out) const {
    if (m_stream) return m_stream->Read(first, count, out);
    const size_t channels = static_cast<size_t>(m_channels);
    std::fill(out, out + static_cast<size_t>(count) * channels, 0.0f);
    // With 1000 frames, reading 64 from 990 copies 10 and leaves 54 silent. A start past the end
    // clamps to 0; `first` must not be negative.
    const int64_t available = std::clamp<int64_t>(m_frames - first, 0, count);
    if (available > 0)
        std::copy_n(m_samples.begin() + static_cast<ptrdiff_t>(first * channels),
                    static_cast<size_t>(available) * channels, out);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, std::vector<float> samples,
                                             int sampleRate) {
    return std::make_shared<AudioClip>(std::move(name), channels, std::move(samples), sampleRate);
}
