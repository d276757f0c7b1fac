/*
 * Stores rendered clips as binary files: a fixed header, then the raw floats in the machine's own
 * byte order. The recipe's key is both in the file name and in the header, and a checksum covers
 * the samples. Read loads a whole clip into memory, while OpenStream verifies the file in blocks
 * and leaves the samples on disk for a PcmFileStream. All three operations must agree on header
 * layout, key and checksum, or files just written are refused.
 */
#include "content/SoundCache.h"

#include "platform/audio/PcmFileStream.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {
constexpr char kMagic[8] = {'W', 'K', 'M', 'S', 'N', 'D', '0', '2'};

// Written and read as raw bytes, so changing a field's size or order makes existing files
// unreadable. `reserved` fills what would otherwise be padding: 8 + 8 + 4 + 4 puts `samples` at
// offset 24.
struct Header {
    char magic[8];
    uint64_t key;
    uint32_t channels;
    uint32_t reserved;
    uint64_t samples;
    uint64_t checksum;
};

// `h` lets one call carry on from another's result. The product wraps modulo 2^64, as unsigned
// arithmetic is defined to.
uint64_t Fnv(const void* data, size_t size, uint64_t h = 1469598103934665603ULL) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ bytes[i]) * 1099511628211ULL;
    return h;
}

// 2^28 floats are 1 GiB. The limit keeps a corrupt header from making Read allocate an absurd
// amount.
constexpr uint64_t kMaxSamples = 1ULL << 28;

// The channel count is checked before the modulo, so the divisor is never zero. Samples must form
// whole frames: 7 samples on 2 channels are refused.
bool Plausible(const Header& header, uint64_t key) {
    return std::memcmp(header.magic, kMagic, 8) == 0 && header.key == key &&
           (header.channels == 1 || header.channels == 2) && header.samples % header.channels == 0 &&
           header.samples <= kMaxSamples;
}

// Eight bytes a step: a checksum of the samples, not a hash of them.
uint64_t SampleChecksum(const float* samples, size_t count, uint64_t h = 1469598103934665603ULL) {
    size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        uint64_t pair;
        // Copied rather than cast, since a float array need not be aligned for a 64-bit read.
        std::memcpy(&pair, samples + i, sizeof pair);
        h = (h ^ pair) * 1099511628211ULL;
    }
    // An odd last sample is hashed by its four bytes. When blocks are chained through `h`, each
    // block but the last needs an even count, or the pairs shift: 5 samples split 2 + 3 give the
    // one-pass result, split 3 + 2 they do not.
    return i < count ? Fnv(samples + i, sizeof(float), h) : h;
}

uint64_t Checksum(const std::vector<float>& samples) {
    return SampleChecksum(samples.data(), samples.size());
}

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Closes the file on every return path. Code that closes `f` itself must null it afterwards.
struct File {
    std::FILE* f;
    ~File() {
        if (f) std::fclose(f);
    }
};
} // namespace

SoundCache::SoundCache(std::string directory) : m_directory(std::move(directory)) {}

std::string SoundCache::DefaultDirectory() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative path is passed over, as it would depend on the working directory.
    if (cache && cache[0] == '/') return std::string(cache) + "/wickmaw/sounds";
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? std::string(home) + "/.cache/wickmaw/sounds" : std::string();
}

uint64_t SoundCache::KeyOf(const SoundRecipes::Recipe& recipe) {
    // The name's hash is the starting value for the numbers, so a change in either gives another
    // key and another file.
    const int32_t numbers[3] = {static_cast<int32_t>(recipe.seed), recipe.variant, SoundRecipes::kVersion};
    return Fnv(numbers, sizeof numbers, Fnv(recipe.name, std::strlen(recipe.name)));
}

std::string SoundCache::PathOf(const SoundRecipes::Recipe& recipe) const {
    return m_directory + "/" + recipe.name + "-" + Hex(KeyOf(recipe)) + ".pcm";
}

SoundCache::Lookup SoundCache::Read(const SoundRecipes::Recipe& recipe, Pcm& pcm) const {
    if (!Enabled()) return Lookup::Missing;
    File file{std::fopen(PathOf(recipe).c_str(), "rb")};
    if (!file.f) return Lookup::Missing;
    Header header{};
    // The file exists but is not this recipe's: Damaged, where one that cannot be opened is
    // Missing. `pcm` is filled only on a Hit.
    if (std::fread(&header, sizeof header, 1, file.f) != 1 || !Plausible(header, KeyOf(recipe)))
        return Lookup::Damaged;
    std::vector<float> samples(header.samples);
    if (std::fread(samples.data(), sizeof(float), samples.size(), file.f) != samples.size() ||
        std::fgetc(file.f) != EOF || Checksum(samples) != header.checksum)
        return Lookup::Damaged;
    pcm.channels = static_cast<int>(header.channels);
    pcm.samples = std::move(samples);
    return Lookup::Hit;
}

std::shared_ptr<PcmFileStream> SoundCache::OpenStream(const SoundRecipes::Recipe& recipe, size_t minSamples) const {
    if (!Enabled()) return nullptr;
    const std::string path = PathOf(recipe);
    File file{std::fopen(path.c_str(), "rb")};
    Header header{};
    if (!file.f || std::fread(&header, sizeof header, 1, file.f) != 1 || !Plausible(header, KeyOf(recipe)) ||
        header.samples < minSamples)
        return nullptr;
    // The even block size keeps the pairs where Write's one-pass checksum had them. 40,000 samples
    // are read as 16,384, 16,384 and 7,232.
    std::vector<float> block(16384);
    // Must equal the default start value of SampleChecksum.
    uint64_t checksum = 1469598103934665603ULL;
    for (uint64_t left = header.samples; left > 0;) {
        const size_t count = static_cast<size_t>(std::min<uint64_t>(left, block.size()));
        if (std::fread(block.data(), sizeof(float), count, file.f) != count) return nullptr;
        checksum = SampleChecksum(block.data(), count, checksum);
        left -= count;
    }
    if (std::fgetc(file.f) != EOF || checksum != header.checksum) return nullptr;
    // Playback starts just past the header, and the length is given in frames: 96,000 stereo
    // samples are 48,000.
    return PcmFileStream::Open(path, sizeof(Header), static_cast<int>(header.channels),
                               static_cast<int64_t>(header.samples / header.channels));
}

bool SoundCache::Write(const SoundRecipes::Recipe& recipe, const Pcm& pcm) const {
    if (!Enabled()) return false;
    std::error_code error;
    // A failure here is not tested, because opening the temporary file then fails too.
    std::filesystem::create_directories(m_directory, error);
    const std::string path = PathOf(recipe);
    // A name of this process's and thread's own, so two writers never share a half-written file.
    const std::string temporary = path + "." + std::to_string(::getpid()) + "-" +
                                  std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + ".tmp";
    Header header{};
    std::memcpy(header.magic, kMagic, 8);
    header.key = KeyOf(recipe);
    header.channels = static_cast<uint32_t>(pcm.channels);
    header.samples = pcm.samples.size();
    header.checksum = Checksum(pcm.samples);
    bool written = false;
    {
        File file{std::fopen(temporary.c_str(), "wb")};
        written = file.f && std::fwrite(&header, sizeof header, 1, file.f) == 1 &&
                  std::fwrite(pcm.samples.data(), sizeof(float), pcm.samples.size(), file.f) == pcm.samples.size();
        // Buffered data may reach the disk only on closing, so a full disk can first show here.
        if (file.f && std::fclose(file.f) != 0) written = false;
        file.f = nullptr;
    }
    // Replaces an existing file in one step, so a reader opening the path finds the old clip or
    // the new one, never a part.
    if (written) std::filesystem::rename(temporary, path, error);
    const bool kept = written && !error;
    // The clean-up's own error must not hide a failed rename.
    std::error_code ignored;
    if (!kept) std::filesystem::remove(temporary, ignored);
    return kept;
}
