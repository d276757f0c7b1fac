#pragma once

/// Second-order filter (direct form I) with the usual low-pass, high-pass, band-pass and peak
/// shapes. Frequencies in Hz at 48 kHz; Q dimensionless. Cheap to run, costly to retune
/// (a sine and a cosine), so modulated filters retune every few dozen samples.
class Biquad {
public:
    static Biquad LowPass(float hz, float q = 0.7071f);
    static Biquad HighPass(float hz, float q = 0.7071f);
    /// Unity gain at the centre frequency.
    static Biquad BandPass(float hz, float q);

    void SetLowPass(float hz, float q = 0.7071f);
    void SetHighPass(float hz, float q = 0.7071f);
    void SetBandPass(float hz, float q);

    float Process(float x) {
        float y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);
    float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    float m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};
