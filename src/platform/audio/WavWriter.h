#pragma once

#include <string>

class AudioClip;

/// Writes clips as 16-bit PCM WAV files (for listening to and checking generated sound).
class WavWriter {
public:
    /// Samples are clamped to [-1, 1]. False (logged) when the file cannot be written.
    [[nodiscard]] static bool Write(const AudioClip& clip, const std::string& path);
};
