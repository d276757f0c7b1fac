/*
 * Mixes a small room's echo into a stereo buffer. Process folds each dry frame to mono, sends it
 * through each ear's combs and then its all-passes, and adds the result scaled by the gliding
 * level. Delay lines and level carry over between calls, so blocks must arrive in playing order.
 */
#include "platform/audio/RoomReverb.h"

#include <algorithm>

namespace {
constexpr int kRate = 48000;
// Delay lengths in frames, prime-ish so the echoes do not line up; the right ear's are a little longer.
constexpr int kCombFrames[4] = {1201, 1327, 1453, 1567};
constexpr int kAllPassFrames[2] = {556, 211};
constexpr int kSpread = 23;
// A mud room: short and soft-walled.
constexpr float kFeedback = 0.77f;
constexpr float kDamping = 0.35f;
constexpr float kAllPassGain = 0.5f;
// Four combs add up; this keeps the wet sound near the dry one's loudness.
constexpr float kInputGain = 0.2f;
} // namespace

// The oldest sample is read before its slot is overwritten, so the delay equals the line length:
// 1201 frames is about 25 ms. Only the fed-back copy is low-passed, so each repeat is duller than
// the last.
float RoomReverb::Comb::Run(float in, float feedback, float damping) {
    float out = line[at];
    filtered = out * (1.0f - damping) + filtered * damping;
    line[at] = in + filtered * feedback;
    if (++at == static_cast<int>(line.size())) at = 0;
    return out;
}

// An impulse of 1 leaves as -0.5 at once, then as 1, 0.5, 0.25, one line length apart.
float RoomReverb::AllPass::Run(float in) {
    float delayed = line[at];
    line[at] = in + delayed * kAllPassGain;
    if (++at == static_cast<int>(line.size())) at = 0;
    return delayed - in * kAllPassGain;
}

float RoomReverb::Ear::Run(float in) {
    float sum = 0.0f;
    for (Comb& comb : combs)
        sum += comb.Run(in, kFeedback, kDamping);
    for (AllPass& pass : passes)
        sum = pass.Run(sum);
    return sum;
}

RoomReverb::RoomReverb() {
    for (int e = 0; e < 2; ++e) {
        for (int i = 0; i < 4; ++i)
            m_ears[e].combs[i].line.assign(kCombFrames[i] + e * kSpread, 0.0f);
        for (int i = 0; i < 2; ++i)
            m_ears[e].passes[i].line.assign(kAllPassFrames[i] + e * kSpread, 0.0f);
    }
}

void RoomReverb::Clear() {
    if (!m_ringing) return;
    for (Ear& ear : m_ears) {
        for (Comb& comb : ear.combs) {
            std::fill(comb.line.begin(), comb.line.end(), 0.0f);
            comb.filtered = 0.0f;
        }
        for (AllPass& pass : ear.passes)
            std::fill(pass.line.begin(), pass.line.end(), 0.0f);
    }
    m_ringing = false;
}

void RoomReverb::Process(const float* dry, float* out, int frames, float target) {
    target = std::clamp(target, 0.0f, 1.0f);
    if (m_level <= 0.0f && target <= 0.0f) {
        Clear();
        return;
    }
    // 0.35 s at 48000 frames is 16800 steps from 0 to 1.
    const float step = 1.0f / (kGlideSeconds * kRate);
    for (int i = 0; i < frames; ++i) {
        // min and max land exactly on the target; the silence test above relies on the level
        // reaching 0.
        m_level = m_level < target ? std::min(target, m_level + step) : std::max(target, m_level - step);
        const float in = (dry[2 * i] + dry[2 * i + 1]) * 0.5f * kInputGain;
        for (int e = 0; e < 2; ++e)
            out[2 * i + e] += m_ears[e].Run(in) * m_level;
    }
    m_ringing = true;
}
