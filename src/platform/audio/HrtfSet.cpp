/*
 * Turns a MinPHR02 file into flat arrays of responses and blends them into one response per ear
 * for any direction. Load reads the whole file and passes the bytes to Parse, which checks each
 * size before it reads on and returns nullptr with an error at the first mismatch. Parse lists the
 * rings, then fills the coefficients and the delays, and last calls Lookup on the set it is
 * building to find the overall scale. Lookup picks two elevation rings and AddRing blends two
 * azimuths in each. Callers get the finished set as const, and Lookup writes to nothing but the
 * caller's Response.
 */
#include "platform/audio/HrtfSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {
constexpr char kMagic[] = "MinPHR02";
// Leaves out the terminating zero of kMagic, which the file does not hold.
constexpr size_t kMagicSize = 8;
// Files larger than any real set are refused before they are read.
constexpr std::streamoff kMaxFileSize = 16 << 20;

// A cursor over the file's bytes. Unsigned, Sample and Skip do not check the end, so a Has for the
// full size must come before them.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    bool Has(size_t n) const { return m_at + n <= m_bytes.size(); }
    uint32_t Unsigned(int size) {
        uint32_t v = 0;
        // Lowest byte first: 80 BB 00 00 reads as 0xBB80 = 48000.
        for (int i = 0; i < size; ++i) v |= static_cast<uint32_t>(m_bytes[m_at++]) << (8 * i);
        return v;
    }
    // A little-endian signed sample of `size` bytes, scaled to [-1, 1).
    float Sample(int size) {
        const uint32_t raw = Unsigned(size);
        const int bits = 8 * size;
        // Moves the sample's sign bit up to bit 31, so the shift back down fills with copies of
        // it. A 16-bit 0xC000 becomes -16384, and divided by 32768 gives -0.5.
        const int32_t value = static_cast<int32_t>(raw << (32 - bits)) >> (32 - bits);
        return static_cast<float>(value) / static_cast<float>(1u << (bits - 1));
    }
    void Skip(size_t n) { m_at += n; }

private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_at = 0;
};

// fmod keeps the sign of its input, so negatives need a full turn added: -90 becomes 270.
float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}
} // namespace

std::shared_ptr<const HrtfSet> HrtfSet::Load(const std::string& path, std::string& error) {
    // Opened at the end, so tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileSize) {
        error = path + " is no head-response set (" + std::to_string(size) + " bytes)";
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!in) {
        error = "cannot read " + path;
        return nullptr;
    }
    auto set = Parse(bytes, error);
    if (!set) error = path + ": " + error;
    return set;
}

std::shared_ptr<const HrtfSet> HrtfSet::Parse(const std::vector<uint8_t>& bytes, std::string& error) {
    Reader r(bytes);
    // The 8 bytes after the magic are the rate (4) and four single bytes: sample type, channel
    // type, taps and fields.
    if (!r.Has(kMagicSize + 8) || std::memcmp(bytes.data(), kMagic, kMagicSize) != 0) {
        error = "not a head-response set (no MinPHR02 header)";
        return nullptr;
    }
    r.Skip(kMagicSize);
    auto set = std::make_shared<HrtfSet>();
    set->m_rate = static_cast<int>(r.Unsigned(4));
    const uint32_t sampleType = r.Unsigned(1);
    const uint32_t channelType = r.Unsigned(1);
    set->m_taps = static_cast<int>(r.Unsigned(1));
    const uint32_t fields = r.Unsigned(1);
    if (sampleType > 1 || channelType != 0) {
        error = "sample type " + std::to_string(sampleType) + ", channel type " + std::to_string(channelType) +
                " (only 16 or 24-bit left-ear sets are read)";
        return nullptr;
    }
    // Lookup writes this many taps into arrays of kMaxTaps, so a larger count must not get
    // through.
    if (set->m_taps < 8 || set->m_taps > kMaxTaps || fields < 1) {
        error = std::to_string(set->m_taps) + " taps in " + std::to_string(fields) + " fields";
        return nullptr;
    }
    // Every field's rings are listed first; the nearest field comes first and is the one used.
    size_t total = 0;
    for (uint32_t f = 0; f < fields; ++f) {
        if (!r.Has(3)) {
            error = "cut short";
            return nullptr;
        }
        r.Skip(2);
        const uint32_t elevations = r.Unsigned(1);
        // One count byte follows for each elevation. With at least two, Lookup has a span from -90
        // to +90 degrees to divide.
        if (elevations < 2 || !r.Has(elevations)) {
            error = std::to_string(elevations) + " elevations";
            return nullptr;
        }
        for (uint32_t e = 0; e < elevations; ++e) {
            const int count = static_cast<int>(r.Unsigned(1));
            if (count < 1) {
                error = "an elevation without azimuths";
                return nullptr;
            }
            // A ring's `first` is the index of its first direction: counts of 1, 12 and 24 start
            // at 0, 1 and 13. `total` goes on counting through the other fields, because their
            // data has to be skipped later.
            if (f == 0) set->m_rings.push_back({static_cast<int>(total), count});
            total += static_cast<size_t>(count);
        }
    }
    const int sampleSize = sampleType == 0 ? 2 : 3;
    const size_t used = static_cast<size_t>(set->m_rings.back().first + set->m_rings.back().count);
    const size_t coefficientBytes = total * static_cast<size_t>(set->m_taps * sampleSize);
    // One delay byte per direction follows all the coefficients. This single check covers every
    // read below.
    if (!r.Has(coefficientBytes + total)) {
        error = "cut short";
        return nullptr;
    }
    set->m_coefficients.resize(used * static_cast<size_t>(set->m_taps));
    for (float& c : set->m_coefficients) c = r.Sample(sampleSize);
    // The delays start after the coefficients of all fields, so those of the unused fields are
    // stepped over.
    r.Skip((total - used) * static_cast<size_t>(set->m_taps * sampleSize));
    set->m_delays.resize(used);
    for (float& d : set->m_delays) {
        d = static_cast<float>(r.Unsigned(1));
        if (d > kMaxDelay) {
            error = "an onset delay of " + std::to_string(static_cast<int>(d)) + " samples";
            return nullptr;
        }
    }
    // Straight ahead at ear level reaches each ear at unit energy.
    Response ahead;
    // Needs the rings, coefficients and delays in place. The left ear is enough, since its mirror
    // image straight ahead is the same direction.
    set->Lookup(0.0f, 0.0f, ahead);
    float energy = 0.0f;
    for (int k = 0; k < set->m_taps; ++k) energy += ahead.left[static_cast<size_t>(k)] * ahead.left[static_cast<size_t>(k)];
    // Near-zero energy would make the scale below blow up.
    if (!(energy > 1e-8f)) {
        error = "silent responses";
        return nullptr;
    }
    // One factor for the whole set keeps the level differences between directions. An energy of
    // 0.25 gives a scale of 2.
    const float scale = 1.0f / std::sqrt(energy);
    for (float& c : set->m_coefficients) c *= scale;
    return set;
}

// Splits `weight` between the two neighbouring azimuths by distance. In a ring of 24, 20 degrees
// is position 1.33, so index 1 gets two thirds and index 2 one third. Past the last index it wraps
// to 0, and in a ring of one both shares go to the same response.
void HrtfSet::AddRing(const Ring& ring, float azimuth, float weight, float* taps, float& delay) const {
    const float at = Wrap360(azimuth) / 360.0f * static_cast<float>(ring.count);
    // A tiny negative azimuth can round to exactly 360 in Wrap360, which puts `at` on ring.count;
    // the modulo brings it back to 0.
    const int a0 = static_cast<int>(at) % ring.count;
    const int a1 = (a0 + 1) % ring.count;
    const float frac = at - std::floor(at);
    const float weights[2] = {weight * (1.0f - frac), weight * frac};
    const int indices[2] = {ring.first + a0, ring.first + a1};
    for (int i = 0; i < 2; ++i) {
        if (weights[i] <= 0.0f) continue;
        const float* c = &m_coefficients[static_cast<size_t>(indices[i]) * static_cast<size_t>(m_taps)];
        for (int k = 0; k < m_taps; ++k) taps[k] += weights[i] * c[k];
        delay += weights[i] * m_delays[static_cast<size_t>(indices[i])];
    }
}

void HrtfSet::Lookup(float azimuth, float elevation, Response& out) const {
    out.taps = m_taps;
    const int last = static_cast<int>(m_rings.size()) - 1;
    // Elevation as a position among evenly spaced rings: with 19 rings, 25 degrees gives 115 / 180
    // * 18 = 11.5, half of ring 11 and half of ring 12. At 90 degrees both indices are the last
    // ring and `fe` is 0.
    const float e = (std::clamp(elevation, -90.0f, 90.0f) + 90.0f) / 180.0f * static_cast<float>(last);
    const int e0 = std::min(static_cast<int>(e), last);
    const int e1 = std::min(e0 + 1, last);
    const float fe = e - static_cast<float>(e0);
    // The right ear hears a direction as the left ear hears its mirror image.
    const float sides[2] = {azimuth, -azimuth};
    float* taps[2] = {out.left.data(), out.right.data()};
    int* delays[2] = {&out.leftDelay, &out.rightDelay};
    for (int ear = 0; ear < 2; ++ear) {
        // AddRing only adds, so old contents must go first. Clearing all kMaxTaps also leaves
        // zeros past m_taps in a reused Response.
        std::fill(taps[ear], taps[ear] + kMaxTaps, 0.0f);
        // Blended as a fraction and rounded once at the end: 10 and 11 samples at weights 0.25 and
        // 0.75 make 10.75, so 11.
        float delay = 0.0f;
        AddRing(m_rings[static_cast<size_t>(e0)], sides[ear], 1.0f - fe, taps[ear], delay);
        AddRing(m_rings[static_cast<size_t>(e1)], sides[ear], fe, taps[ear], delay);
        *delays[ear] = static_cast<int>(std::lround(delay));
    }
}
