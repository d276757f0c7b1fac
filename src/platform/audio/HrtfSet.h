#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// Head-related impulse responses measured on a sphere of directions around one head: what turns a mono
/// sound into the two signals that reach the ears from a direction, so headphones tell ahead from behind
/// and above from below, not only left from right.
///
/// Read from a minimum-phase data file (magic "MinPHR02"), the kind Debian's libopenal-data ships:
/// one field of elevations from -90 to +90 degrees, each with its ring of azimuths clockwise from ahead,
/// left-ear responses only (the right ear is the mirror image) and a whole-sample onset delay for each.
/// The responses are scaled so a sound straight ahead reaches each ear at unit energy.
class HrtfSet {
public:
    static constexpr int kMaxTaps = 64;
    static constexpr int kMaxDelay = 63;
    /// Where Debian installs the 48 kHz set.
    static constexpr const char* kDefaultPath = "/usr/share/openal/hrtf/default-48000.mhr";

    /// The two ears' responses for one direction.
    struct Response {
        std::array<float, kMaxTaps> left{};
        std::array<float, kMaxTaps> right{};
        int taps = 0;
        int leftDelay = 0;
        int rightDelay = 0;
    };

    /// nullptr with `error` set when the file cannot be read or is not a set this mixer can use.
    static std::shared_ptr<const HrtfSet> Load(const std::string& path, std::string& error);
    static std::shared_ptr<const HrtfSet> Parse(const std::vector<uint8_t>& bytes, std::string& error);

    int SampleRate() const { return m_rate; }
    int Taps() const { return m_taps; }
    int Directions() const { return static_cast<int>(m_delays.size()); }

    /// The responses for a direction in the listener's frame: `azimuth` in degrees clockwise from ahead
    /// (90 is the right), `elevation` in degrees up from the horizon. Blends the four measured
    /// directions around it.
    void Lookup(float azimuth, float elevation, Response& out) const;

private:
    struct Ring {
        int first = 0;
        int count = 0;
    };
    // Adds `weight` of the left-ear response at (ring, azimuth) to `taps` and `delay`.
    void AddRing(const Ring& ring, float azimuth, float weight, float* taps, float& delay) const;

    int m_rate = 0;
    int m_taps = 0;
    std::vector<Ring> m_rings;
    std::vector<float> m_coefficients;
    std::vector<float> m_delays;
};
