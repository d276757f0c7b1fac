#pragma once

#include <cstdint>
#include <memory>
#include <string>

/// Interleaved float frames of a file read in blocks on demand, from any thread (positioned reads share
/// no file offset). Immutable once open.
class PcmFileStream {
public:
    /// The frames stored from byte `dataOffset` of `path`; nullptr when the file cannot be opened.
    static std::shared_ptr<PcmFileStream> Open(const std::string& path, int64_t dataOffset, int channels,
                                               int64_t frames);
    ~PcmFileStream();
    PcmFileStream(const PcmFileStream&) = delete;
    PcmFileStream& operator=(const PcmFileStream&) = delete;

    int Channels() const { return m_channels; }
    int64_t Frames() const { return m_frames; }
    /// Copies `count` frames from `first` into `out` (count * Channels() floats); frames past the end or
    /// a failed read are silence.
    void Read(int64_t first, int count, float* out) const;

private:
    PcmFileStream(int fd, int64_t dataOffset, int channels, int64_t frames);

    int m_fd;
    int64_t m_dataOffset;
    int m_channels;
    int64_t m_frames;
};
