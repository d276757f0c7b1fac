#pragma once

#include <vector>

/// A buffer being synthesised: `channels` (1 or 2) interleaved float channels at 48 kHz.
/// Recipes add into it sample by sample, then normalise, fade and fold loops.
class SynthBuffer {
public:
    static constexpr int kRate = 48000;

    SynthBuffer(int channels, float seconds);

    int Channels() const { return m_channels; }
    int Frames() const { return m_frames; }
    /// Seconds of frame `frame`.
    static float TimeOf(int frame) { return static_cast<float>(frame) / kRate; }
    static int FrameOf(float seconds) { return static_cast<int>(seconds * kRate); }

    /// Adds to one channel (channel 1 of a mono buffer lands in channel 0). Out of range: ignored.
    void Add(int frame, int channel, float value);
    /// Adds to every channel.
    void AddMono(int frame, float value);
    /// Adds with a balance pan in [-1, 1] (mono buffers ignore it).
    void AddPanned(int frame, float value, float pan);
    float Get(int frame, int channel) const;

    /// Scales so that the largest magnitude is `peak` (a silent buffer stays silent).
    void Normalize(float peak);
    /// Linear fade in over `inSeconds` and out over `outSeconds`.
    void Fade(float inSeconds, float outSeconds);
    /// Folds the last `crossfadeSeconds` onto the start with an equal-power crossfade and drops
    /// them, so that the end flows into the start: render the loop length plus the crossfade.
    void FoldLoop(float crossfadeSeconds);
    /// Runs every channel through a one-knee soft saturation (drive > 0).
    void Saturate(float drive);

    const std::vector<float>& Samples() const { return m_samples; }
    std::vector<float> TakeSamples() { return std::move(m_samples); }

private:
    int m_channels;
    int m_frames;
    std::vector<float> m_samples;
};
