/*
 * Stores each baked mesh as one file: a fixed header followed by the bytes from
 * BakedNavMesh::ToBytes. Write fills a temporary file and renames it onto the key's path. Read
 * goes from cheap checks to costly ones, first file type and size, then header, then checksum, and
 * only then lets BakedNavMesh::FromBytes build the mesh. The two share PathOf, Header and
 * Checksum, so a change to any of these affects files already on disk.
 */
#include "platform/nav/NavMeshDiskCache.h"

#include "platform/nav/BakedNavMesh.h"

#include <DetourNavMesh.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace {
constexpr char kMagic[8] = {'W', 'K', 'M', 'N', 'A', 'V', '0', '1'};

// Written and read as raw memory, so field order and sizes are the file format. The fields add up
// to 40 bytes without padding.
struct Header {
    char magic[8];
    uint64_t key;
    uint32_t detourVersion;
    uint32_t bakeVersion;
    uint64_t payloadBytes;
    uint64_t checksum;
};

// FNV-1a over eight bytes a step: a checksum of the payload, not a hash of it.
uint64_t Checksum(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ULL;
    size_t i = 0;
    // Whole words first, then the leftover bytes singly: 20 bytes take two word steps and four
    // byte steps. memcpy is used because the bytes need not be aligned for a uint64_t.
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, &bytes[i], sizeof word);
        h = (h ^ word) * 1099511628211ULL;
    }
    for (; i < bytes.size(); ++i)
        h = (h ^ bytes[i]) * 1099511628211ULL;
    return h;
}

// Closes the file on every return path of Read; a negative fd from a failed open is left alone.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool ReadFully(int fd, void* into, size_t size) {
    auto* at = static_cast<uint8_t*>(into);
    while (size > 0) {
        const ssize_t got = ::read(fd, at, size);
        // read may deliver less than asked, hence the loop. Zero means the file ended early, which
        // counts as failure just like an error.
        if (got <= 0) return false;
        at += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}
} // namespace

NavMeshDiskCache::NavMeshDiskCache(std::string directory) : m_directory(std::move(directory)) {}

std::string NavMeshDiskCache::DefaultDirectory() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // Only an absolute path is accepted; a relative or unset variable falls through to HOME, and
    // failing that to the empty string, which disables the cache.
    if (cache && cache[0] == '/') return std::string(cache) + "/wickmaw/navmesh";
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? std::string(home) + "/.cache/wickmaw/navmesh" : std::string();
}

std::string NavMeshDiskCache::PathOf(uint64_t key) const {
    char name[40];
    // Zero-padded to 16 hex digits, so key 0x2a gives "/navmesh-000000000000002a.bin": 29
    // characters and the terminator, within the 40.
    std::snprintf(name, sizeof name, "/navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return m_directory + name;
}

NavMeshDiskCache::Lookup NavMeshDiskCache::Read(uint64_t key, std::unique_ptr<BakedNavMesh>& mesh) const {
    if (!Enabled()) return Lookup::Missing;
    // O_NONBLOCK keeps the open from hanging on a FIFO of that name; the S_ISREG check below then
    // rejects it.
    Descriptor file{::open(PathOf(key).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) return errno == ENOENT ? Lookup::Missing : Lookup::Damaged;
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < off_t(sizeof(Header)) ||
        uint64_t(info.st_size) > kMaxFileBytes)
        return Lookup::Damaged;
    Header header{};
    // The payload size must match the real file size, already capped at kMaxFileBytes, before it
    // is used to allocate the buffer.
    if (!ReadFully(file.fd, &header, sizeof header) || std::memcmp(header.magic, kMagic, 8) != 0 ||
        header.key != key || header.detourVersion != DT_NAVMESH_VERSION ||
        header.bakeVersion != BakedNavMesh::kVersion ||
        header.payloadBytes != uint64_t(info.st_size) - sizeof header)
        return Lookup::Damaged;
    std::vector<uint8_t> payload(header.payloadBytes);
    uint8_t extra = 0;
    // The one-byte read must find the end of the file; it catches a file that grew after fstat.
    if (!ReadFully(file.fd, payload.data(), payload.size()) || ::read(file.fd, &extra, 1) != 0 ||
        Checksum(payload) != header.checksum)
        return Lookup::Damaged;
    mesh = BakedNavMesh::FromBytes(payload);
    return mesh ? Lookup::Hit : Lookup::Damaged;
}

bool NavMeshDiskCache::Write(uint64_t key, const BakedNavMesh& mesh) const {
    if (!Enabled()) return false;
    std::error_code error;
    // A failure here is not checked, because the fopen below then fails and Write returns false.
    std::filesystem::create_directories(m_directory, error);
    const std::vector<uint8_t> payload = mesh.ToBytes();
    Header header{};
    std::memcpy(header.magic, kMagic, 8);
    header.key = key;
    header.detourVersion = DT_NAVMESH_VERSION;
    header.bakeVersion = BakedNavMesh::kVersion;
    header.payloadBytes = payload.size();
    header.checksum = Checksum(payload);
    const std::string path = PathOf(key);
    // A name of this process's and thread's own, so two writers never share a half-written file.
    const std::string temporary = path + "." + std::to_string(::getpid()) + "-" +
                                  std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + ".tmp";
    bool written = false;
    if (std::FILE* f = std::fopen(temporary.c_str(), "wb")) {
        written = std::fwrite(&header, sizeof header, 1, f) == 1 &&
                  std::fwrite(payload.data(), 1, payload.size(), f) == payload.size();
        // Buffered bytes may reach the disk only at fclose, so its failure counts as a failed
        // write.
        if (std::fclose(f) != 0) written = false;
    }
    if (written) {
        // Both names are in the same directory, so the rename replaces an older file in one step
        // and a reader sees either the old file or the complete new one.
        std::filesystem::rename(temporary, path, error);
        written = !error;
    }
    if (!written) std::filesystem::remove(temporary, error);
    return written;
}
