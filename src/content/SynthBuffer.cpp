/*
 * Holds interleaved samples that are summed in place and then shaped by passes over the whole
 * buffer. The adders share m_samples and drop frames out of range, so a sound may run past the end
 * without checks by its caller. The order of the passes matters: Saturate and FoldLoop can change
 * the peak that Normalize set, and FoldLoop shortens the buffer.
 */
#include "content/SynthBuffer.h"

#include <algorithm>
#include <cmath>

// Any channel count but 2 becomes mono, and at least one frame is kept however short the time.
SynthBuffer::SynthBuffer(int channels, float seconds)
    : m_channels(channels == 2 ? 2 : 1), m_frames(std::max(1, FrameOf(seconds))),
      m_samples(static_cast<size_t>(m_frames) * m_channels, 0.0f) {}

void SynthBuffer::Add(int frame, int channel, float value) {
    if (frame < 0 || frame >= m_frames) return;
    int c = std::min(channel, m_channels - 1);
    m_samples[static_cast<size_t>(frame) * m_channels + c] += value;
}

void SynthBuffer::AddMono(int frame, float value) {
    if (frame < 0 || frame >= m_frames) return;
    for (int c = 0; c < m_channels; ++c)
        m_samples[static_cast<size_t>(frame) * m_channels + c] += value;
}

// The near side keeps full level and only the far side drops: pan 0.5 gives left 0.5 and right
// 1.0, pan 0 gives both 1.0.
void SynthBuffer::AddPanned(int frame, float value, float pan) {
    if (m_channels == 1) return Add(frame, 0, value);
    Add(frame, 0, value * std::min(1.0f, 1.0f - pan));
    Add(frame, 1, value * std::min(1.0f, 1.0f + pan));
}

float SynthBuffer::Get(int frame, int channel) const {
    if (frame < 0 || frame >= m_frames) return 0.0f;
    return m_samples[static_cast<size_t>(frame) * m_channels + std::min(channel, m_channels - 1)];
}

void SynthBuffer::Normalize(float peak) {
    float top = 0.0f;
    for (float s : m_samples)
        top = std::max(top, std::fabs(s));
    if (top <= 1e-9f) return;
    float k = peak / top;
    for (float& s : m_samples)
        s *= k;
}

// The outermost frames become exactly zero. A zero time skips its loop, and with it the division;
// where the two ramps overlap, their gains multiply.
void SynthBuffer::Fade(float inSeconds, float outSeconds) {
    int in = std::min(FrameOf(inSeconds), m_frames);
    int out = std::min(FrameOf(outSeconds), m_frames);
    for (int f = 0; f < in; ++f)
        for (int c = 0; c < m_channels; ++c)
            m_samples[static_cast<size_t>(f) * m_channels + c] *= float(f) / in;
    for (int i = 0; i < out; ++i) {
        int f = m_frames - 1 - i;
        for (int c = 0; c < m_channels; ++c)
            m_samples[static_cast<size_t>(f) * m_channels + c] *= float(i) / out;
    }
}

// Twelve seconds with a crossfade of two leave ten. The new first frame is almost wholly the old
// frame just after the new end, so the wrap continues the signal. Squared sine and cosine gains
// add up to 1, which holds the power steady for unrelated material.
void SynthBuffer::FoldLoop(float crossfadeSeconds) {
    int fade = std::clamp(FrameOf(crossfadeSeconds), 1, m_frames / 2);
    int length = m_frames - fade;
    for (int i = 0; i < fade; ++i) {
        float t = (i + 0.5f) / fade;
        float in = std::sin(t * 1.5707963f);
        float out = std::cos(t * 1.5707963f);
        for (int c = 0; c < m_channels; ++c) {
            float& head = m_samples[static_cast<size_t>(i) * m_channels + c];
            float tail = m_samples[static_cast<size_t>(length + i) * m_channels + c];
            head = head * in + tail * out;
        }
    }
    m_frames = length;
    m_samples.resize(static_cast<size_t>(m_frames) * m_channels);
}

void SynthBuffer::Saturate(float drive) {
    if (drive <= 0.0f) return;
    // Dividing by tanh(drive) keeps an input of 1 at 1, while quieter samples are lifted.
    float norm = 1.0f / std::tanh(drive);
    for (float& s : m_samples)
        s = std::tanh(s * drive) * norm;
}
