#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// Immutable sound data: interleaved float samples in [-1, 1], mono or stereo, held in memory or
/// streamed in blocks from a file (long music and ambience).
/// Shared between sources and the audio thread through shared_ptr; never changes after creation,
/// so the audio thread may read it without a lock.
class PcmFileStream;

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 48000;

    /// `samples` are interleaved frames of `channels` (1 or 2). Bad input is logged and repaired:
    /// other channel counts give an empty mono clip, a rate <= 0 becomes 48000, a trailing partial
    /// frame is dropped, non-finite samples become 0.
    AudioClip(std::string name, int channels, std::vector<float> samples,
              int sampleRate = kDefaultSampleRate);

    /// A clip read from `stream` as it plays (mono or stereo; otherwise an empty mono clip, logged).
    AudioClip(std::string name, std::shared_ptr<const PcmFileStream> stream, int sampleRate = kDefaultSampleRate);

    static std::shared_ptr<AudioClip> Create(std::string name, int channels, std::vector<float> samples,
                                             int sampleRate = kDefaultSampleRate);

    const std::string& Name() const { return m_name; }
    int Channels() const { return m_channels; }
    /// Frames per second.
    int SampleRate() const { return m_sampleRate; }
    /// Number of frames (one sample per channel each).
    int Frames() const { return m_frames; }
    /// Seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(m_sampleRate); }
    /// Interleaved samples, Frames() * Channels() of them; empty for a streamed clip.
    const std::vector<float>& Samples() const { return m_samples; }
    bool IsStreamed() const { return m_stream != nullptr; }
    /// Copies `count` frames from `first` into `out` (count * Channels() floats), either way the clip is
    /// held; frames past the end are silence. Any thread.
    void ReadFrames(int64_t first, int count, float* out) const;

private:
    std::string m_name;
    int m_channels = 1;
    int m_sampleRate = kDefaultSampleRate;
    std::vector<float> m_samples;
    std::shared_ptr<const PcmFileStream> m_stream;
    int m_frames = 0;
};
