#pragma once

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstddef>

/// Frames of a clip for the mixer: straight from memory, or through a block read from its stream.
/// A pointer from At stays valid until the next At.
class ClipFrameReader {
public:
    explicit ClipFrameReader(const AudioClip& clip)
        : m_clip(clip), m_channels(clip.Channels()), m_data(clip.Samples().data()),
          m_count(clip.IsStreamed() ? 0 : clip.Frames()) {}
    // Frame `i` (0 <= i < Frames()), its channels side by side.
    const float* At(int i) {
        if (i < m_first || i >= m_first + m_count) Load(i);
        return m_data + static_cast<ptrdiff_t>(i - m_first) * m_channels;
    }

private:
    static constexpr int kBlockFrames = 2048;
    void Load(int first) {
        m_first = first;
        m_count = std::min(kBlockFrames, m_clip.Frames() - first);
        m_clip.ReadFrames(first, m_count, m_block);
        m_data = m_block;
    }

    const AudioClip& m_clip;
    const int m_channels;
    const float* m_data;
    int m_first = 0;
    int m_count;
    float m_block[kBlockFrames * 2];
};
