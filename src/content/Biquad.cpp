/*
 * Turns a frequency and a Q into coefficients for three filter shapes, which Process then runs
 * sample by sample. The static makers return a fresh filter with empty history. The setters
 * replace only the coefficients, so a running filter keeps its past samples when retuned.
 */
#include "content/Biquad.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kRate = 48000.0f;
constexpr float kTwoPi = 6.28318530718f;

// Keeps the design stable: below Nyquist, above DC.
float Omega(float hz) {
    // The limits are 10 Hz and 21600 Hz, so a request for 30000 is designed as 21600.
    return kTwoPi * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate;
}
} // namespace

Biquad Biquad::LowPass(float hz, float q) {
    Biquad b;
    b.SetLowPass(hz, q);
    return b;
}

Biquad Biquad::HighPass(float hz, float q) {
    Biquad b;
    b.SetHighPass(hz, q);
    return b;
}

Biquad Biquad::BandPass(float hz, float q) {
    Biquad b;
    b.SetBandPass(hz, q);
    return b;
}

void Biquad::SetLowPass(float hz, float q) {
    // The floor on q avoids a division by zero; alpha stays positive, and so does the a0 that Set
    // divides by.
    float w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(float hz, float q) {
    float w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(float hz, float q) {
    float w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    // The outer terms cancel at DC, so a constant input fades to zero.
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// Dividing by a0 here spares Process a division per sample.
void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}
