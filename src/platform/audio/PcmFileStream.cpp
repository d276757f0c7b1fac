/*
 * Serves blocks of float frames from an open file by byte position. Open hands the descriptor to
 * the object, the destructor closes it, and Read turns a frame range into a byte range.
 */
#include "platform/audio/PcmFileStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

std::shared_ptr<PcmFileStream> PcmFileStream::Open(const std::string& path, int64_t dataOffset, int channels,
                                                   int64_t frames) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::shared_ptr<PcmFileStream>(new PcmFileStream(fd, dataOffset, channels, frames));
}

PcmFileStream::PcmFileStream(int fd, int64_t dataOffset, int channels, int64_t frames)
    : m_fd(fd), m_dataOffset(dataOffset), m_channels(channels), m_frames(frames) {}

PcmFileStream::~PcmFileStream() {
    ::close(m_fd);
}

void PcmFileStream::Read(int64_t first, int count, float* out) const {
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(m_channels);
    // Zeroing first means that the early return below leaves silence, not stale samples.
    std::fill(out, out + static_cast<size_t>(count) * m_channels, 0.0f);
    // With 1000 frames stored, first 900 and count 256 give 100 to read; the other 156 stay zero.
    const int64_t available = std::clamp<int64_t>(m_frames - first, 0, count);
    auto* bytes = reinterpret_cast<char*>(out);
    size_t wanted = static_cast<size_t>(available) * frameBytes;
    off_t at = static_cast<off_t>(m_dataOffset + first * static_cast<int64_t>(frameBytes));
    // pread may deliver fewer bytes than asked, so continue until done.
    while (wanted > 0) {
        const ssize_t got = ::pread(m_fd, bytes, wanted, at);
        if (got <= 0) return;
        bytes += got;
        at += got;
        wanted -= static_cast<size_t>(got);
    }
}
