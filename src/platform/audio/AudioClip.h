#pragma once

#include <memory>
#include <string>
#include <vector>

/// Immutable sound data: interleaved float samples in [-1, 1], mono or stereo.
/// Shared between sources and the audio thread through shared_ptr; never changes after creation,
/// so the audio thread may read it without a lock.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 48000;

    /// `samples` are interleaved frames of `channels` (1 or 2). Bad input is logged and repaired:
    /// other channel counts give an empty mono clip, a rate <= 0 becomes 48000, a trailing partial
    /// frame is dropped, non-finite samples become 0.
    AudioClip(std::string name, int channels, std::vector<float> samples,
              int sampleRate = kDefaultSampleRate);

    static std::shared_ptr<AudioClip> Create(std::string name, int channels, std::vector<float> samples,
                                             int sampleRate = kDefaultSampleRate);

    const std::string& Name() const { return m_name; }
    int Channels() const { return m_channels; }
    /// Frames per second.
    int SampleRate() const { return m_sampleRate; }
    /// Number of frames (one sample per channel each).
    int Frames() const { return static_cast<int>(m_samples.size()) / m_channels; }
    /// Seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(m_sampleRate); }
    /// Interleaved samples, Frames() * Channels() of them.
    const std::vector<float>& Samples() const { return m_samples; }

private:
    std::string m_name;
    int m_channels = 1;
    int m_sampleRate = kDefaultSampleRate;
    std::vector<float> m_samples;
};
