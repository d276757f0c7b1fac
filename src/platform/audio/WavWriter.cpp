/*
 * Encodes a clip as a WAV image in memory, header first and samples after, then writes it to disk
 * in one call. The Put helpers append to the same byte vector, so their call order is the file
 * layout.
 */
#include "platform/audio/WavWriter.h"

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {
// Low byte first, whatever the host's byte order.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xff));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
// Copies exactly four characters, so the tag must have at least that many.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}
} // namespace

bool WavWriter::Write(const AudioClip& clip, const std::string& path) {
    std::vector<float> samples(static_cast<size_t>(clip.Frames()) * clip.Channels());
    clip.ReadFrames(0, clip.Frames(), samples.data());
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t channels = static_cast<uint32_t>(clip.Channels());
    const uint32_t rate = static_cast<uint32_t>(clip.SampleRate());
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The size leaves out the 8 bytes of the tag and of this field: 44 - 8 = 36.
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1); // PCM
    Put16(bytes, channels);
    Put32(bytes, rate);
    // Bytes per second: 48000 Hz stereo gives 192000.
    Put32(bytes, rate * channels * 2);
    Put16(bytes, channels * 2);
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    for (float s : samples) {
        // Clamping before the cast keeps the value within 16 bits: 1.0 becomes 32767 and -1.0
        // becomes -32767.
        auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(bytes, static_cast<uint16_t>(v));
    }
    std::ofstream file(path, std::ios::binary);
    if (file)
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        Log::Warning("Audio: cannot write '" + path + "'");
        return false;
    }
    return true;
}
