#pragma once

#include <vector>

/// A small room's reverb at 48 kHz: the dry stereo bus folded to mono runs through four damped comb
/// filters in parallel and two all-passes in series, a little apart for each ear. The wet level glides
/// toward its target so stepping through a doorway swells or fades the room instead of clicking.
/// Owned by the mixer and run on the audio thread; it allocates only when built.
class RoomReverb {
public:
    /// Seconds the wet level takes to go from 0 to 1.
    static constexpr float kGlideSeconds = 0.35f;

    RoomReverb();

    /// Adds the room's answer to `dry` (interleaved stereo, `frames` frames) into `out`, gliding the wet
    /// level toward `target` (clamped to [0, 1]). Silent and cleared once the level has reached 0.
    void Process(const float* dry, float* out, int frames, float target);
    float Level() const { return m_level; }
    /// Forgets the tail (cheap when there is none).
    void Clear();

private:
    struct Comb {
        std::vector<float> line;
        int at = 0;
        float filtered = 0.0f;
        float Run(float in, float feedback, float damping);
    };
    struct AllPass {
        std::vector<float> line;
        int at = 0;
        float Run(float in);
    };
    struct Ear {
        Comb combs[4];
        AllPass passes[2];
        float Run(float in);
    };

    Ear m_ears[2];
    float m_level = 0.0f;
    bool m_ringing = false;
};
