#include "content/SoundRecipes.h"

#include "content/Biquad.h"
#include "platform/math/RandomStream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Sound design notes: a night in the desert. Everything is built from sines, saws, noise,
// band-pass filters and decays; loops render their length plus a tail that FoldLoop blends
// into the start.

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;
// Seconds per frame, in double like the phases it advances: a float sum over a long clip would
// lose precision and drift in pitch.
constexpr double kDt = 1.0 / SynthBuffer::kRate;

using Buffer = SynthBuffer;

float TimeOf(int i) {
    return SynthBuffer::TimeOf(i);
}
int FrameOf(float t) {
    return SynthBuffer::FrameOf(t);
}
float Noise(RandomStream& r) {
    return r.Value() * 2.0f - 1.0f;
}
// Fractional part; a truncating cast is much cheaper than floor on baseline x86-64.
double Frac(double x) {
    // The cast truncates towards zero, so a negative input leaves a negative remainder that is
    // moved up by one: -0.25 gives 0.75. The input must fit in an int64_t.
    double f = x - static_cast<double>(static_cast<int64_t>(x));
    return f < 0.0 ? f + 1.0 : f;
}
// Phases are counted in cycles, not radians: phase 0 gives -1, 0.5 gives 0, and the value jumps
// back at each whole number.
float Saw(double phase) {
    return static_cast<float>(2.0 * Frac(phase) - 1.0);
}
// The whole cycles are removed in double before the narrowing to float, so a phase of many
// thousands stays as accurate as a small one.
float Sine(double phase) {
    return std::sin(static_cast<float>(kTwoPi * Frac(phase)));
}
// Equal-tempered pitch with note 69 at 440 Hz; 12 notes up doubles it, so 81 gives 880 Hz.
// Fractional notes work too.
float Midi(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}
// Attack then exponential decay (seconds).
float AttackDecay(float t, float attack, float decay) {
    // An attack of zero never reaches the division, as no time at or after 0 is below it. One
    // `decay` after the attack the level is about 0.37.
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
// Smooth bump over [start, start + length]: 0 at both ends, 1 in the middle.
float Bump(float t, float start, float length) {
    float x = (t - start) / length;
    if (x <= 0.0f || x >= 1.0f) return 0.0f;
    return 0.5f - 0.5f * std::cos(kTwoPi * x);
}

// A slow random wander in [-1, 1]: knots every `period` seconds, cosine-interpolated; wraps after
// `count` knots so that loops can use it.
class Wander {
public:
    // Draws `count` values from the stream at once, so where a Wander is constructed is part of
    // the random order. At needs at least one knot. The curve repeats after period * count
    // seconds.
    Wander(RandomStream& r, float period, int count) : m_period(period) {
        for (int i = 0; i < count; ++i)
            m_knots.push_back(Noise(r));
    }
    float At(float t) const {
        float x = t / m_period;
        int i = static_cast<int>(std::floor(x));
        float f = x - i;
        int n = static_cast<int>(m_knots.size());
        // The double modulo keeps indices valid for negative times as well. With 8 knots of 2.5 s,
        // t = 18.75 gives x = 7.5: halfway between knot 7 and knot 0, so the curve joins its own
        // start at 20 s.
        float a = m_knots[((i % n) + n) % n], b = m_knots[(((i + 1) % n) + n) % n];
        float w = 0.5f - 0.5f * std::cos(kPi * f);
        return a + (b - a) * w;
    }

private:
    float m_period;
    std::vector<float> m_knots;
};

// Resonant modes struck at `start`: the body of knocks, clacks and bells.
struct Mode {
    // `decay` is the time in seconds for the mode to fall to about 0.37; it also sets how long
    // AddModes renders it.
    float hz, decay, gain;
};
void AddModes(Buffer& b, float start, std::initializer_list<Mode> modes, float gain, float pan = 0.0f) {
    int first = FrameOf(start);
    for (const Mode& m : modes) {
        // Seven decays bring the mode down to about 0.0009 of its start, so cutting it there is
        // inaudible.
        int length = FrameOf(m.decay * 7.0f);
        // A decaying phasor turned by one sample each step: no sine or exponential per sample.
        double k = std::exp(-kDt / m.decay), w = kTwoPi * m.hz * kDt;
        // One step turns the phasor by the mode's angle and shrinks it by one frame's decay. Its
        // imaginary part is then a decaying sine that starts at zero.
        double stepRe = std::cos(w) * k, stepIm = std::sin(w) * k;
        double re = 1.0, im = 0.0;
        int attack = FrameOf(0.0008f);
        for (int i = 0; i < length; ++i) {
            // A ramp of 0.8 ms softens the strike. If `attack` came to zero frames, the comparison
            // would skip the division.
            float ramp = i < attack ? static_cast<float>(i) / attack : 1.0f;
            b.AddPanned(first + i, gain * m.gain * ramp * static_cast<float>(im), pan);
            // Both new parts depend on both old ones, so the new real part is held back until the
            // imaginary one is computed.
            double nextRe = re * stepRe - im * stepIm;
            im = re * stepIm + im * stepRe;
            re = nextRe;
        }
    }
}

// Filtered noise with an attack-decay envelope.
void AddBurst(Buffer& b, RandomStream& r, float start, float attack, float decay, float gain, Biquad filter,
              float pan = 0.0f) {
    // `filter` is taken by value, so a burst runs on its own copy and leaves the caller's filter
    // untouched. Seven decays after the attack the envelope is near 0.0009, as for the modes.
    int first = FrameOf(start);
    int length = FrameOf(attack + decay * 7.0f);
    for (int i = 0; i < length; ++i)
        b.AddPanned(first + i, gain * AttackDecay(TimeOf(i), attack, decay) * filter.Process(Noise(r)), pan);
}

// Grains of noise scattered over [start, start + spread]: sand crunch, grit, crackle.
void AddGrains(Buffer& b, RandomStream& r, float start, float spread, int count, float gain, float grainDecay,
               float lowHz, float highHz) {
    for (int g = 0; g < count; ++g) {
        // The product of two draws crowds grains towards the start; for independent uniform draws
        // the average position is a quarter of the spread.
        float at = start + spread * r.Value() * r.Value();
        float hz = r.Range(lowHz, highHz);
        // Later grains are quieter, down to 40% at the end of the spread: with a spread of 0.16 s,
        // a grain 0.08 s in is scaled by 0.7. The lower bound on the divisor covers a spread of
        // zero.
        float level = gain * r.Range(0.3f, 1.0f) * (1.0f - 0.6f * (at - start) / std::max(spread, 1e-3f));
        AddBurst(b, r, at, 0.0005f, grainDecay * r.Range(0.6f, 1.4f), level, Biquad::BandPass(hz, 1.2f));
    }
}

// Softens the top end of the whole buffer (two passes of a low-pass).
void Darken(Buffer& b, float hz) {
    for (int c = 0; c < b.Channels(); ++c) {
        Biquad first = Biquad::LowPass(hz), second = Biquad::LowPass(hz);
        for (int i = 0; i < b.Frames(); ++i) {
            float x = b.Get(i, c);
            // Adding the difference between filtered and original sample replaces the sample in
            // place, since x + (y - x) is y.
            b.Add(i, c, second.Process(first.Process(x)) - x);
        }
    }
}

// Three formant filters: vowels for voices, screams and whispers.
struct Vowel {
    float f1, f2, f3;
};
// Six vowels, so indices must be 0 to 5; recipes refer to them by number and reordering them
// changes the voices.
constexpr Vowel kVowels[] = {{800, 1150, 2900}, {400, 1700, 2600}, {300, 2250, 3000},
                             {480, 820, 2700},  {350, 700, 2500},  {650, 1500, 2500}};
class Formants {
public:
    // Must be called before the first Process. The recipes with moving vowels retune at frame 0
    // and then at fixed intervals, so this holds for them.
    void Tune(const Vowel& v, float q) {
        m_f1.SetBandPass(v.f1, q);
        m_f2.SetBandPass(v.f2, q);
        m_f3.SetBandPass(v.f3, q * 1.3f);
    }
    float Process(float x) { return m_f1.Process(x) + 0.6f * m_f2.Process(x) + 0.3f * m_f3.Process(x); }

private:
    Biquad m_f1, m_f2, m_f3;
};
Vowel MixVowel(const Vowel& a, const Vowel& b, float t) {
    return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t};
}

// Stereo echo of the whole buffer, in place: gives open-air depth to music and shots.
void AddEcho(Buffer& b, float delaySeconds, float feedback, float mix, float damping = 2500.0f) {
    int d = FrameOf(delaySeconds);
    for (int c = 0; c < b.Channels(); ++c) {
        Biquad lp = Biquad::LowPass(damping);
        std::vector<float> line(static_cast<size_t>(b.Frames()), 0.0f);
        for (int i = 0; i < b.Frames(); ++i) {
            float delayed = i >= d ? line[static_cast<size_t>(i - d)] : 0.0f;
            // Cross-feed for stereo: the echo bounces between the sides.
            float in = b.Get(i, b.Channels() == 2 ? 1 - c : 0);
            // The line stores the input plus a filtered share of its own echo, so repeats get
            // duller as well as quieter. `feedback` must stay below 1 for them to die away. The
            // input is read before the echo is added at this frame, so in mono the dry sample goes
            // in.
            line[static_cast<size_t>(i)] = in + lp.Process(delayed) * feedback;
            b.Add(i, c, delayed * mix);
        }
    }
}

} // namespace

// ---- Music ----

// A slow minor pad on a low drone with sparse bell notes; `variant` picks the progression.
Buffer SoundRecipes::MenuMusic(RandomStream& r, int variant) {
    // `variant` indexes the tables directly and must be 0 or 1. The second progression is the
    // first moved down by two semitones, and the drone moves with it from note 38 to 36.
    constexpr float kLoop = 20.0f, kTail = 3.0f;
    Buffer b(2, kLoop + kTail);
    // Four chords of five seconds; the tail replays the first, so the fold is seamless.
    const float chords[2][4][3] = {{{50, 53, 57}, {46, 50, 53}, {43, 46, 50}, {45, 49, 52}},
                                   {{48, 51, 55}, {44, 48, 51}, {41, 44, 48}, {43, 47, 50}}};
    const float drone = variant == 0 ? 38.0f : 36.0f;
    const float bells[2][5] = {{74, 77, 69, 72, 76}, {72, 75, 79, 70, 67}};
    double padPhase[3][2] = {}, dronePhase = 0, subPhase = 0;
    float freq[3], target[4][3];
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 3; ++v)
            target[c][v] = Midi(chords[variant][c][v]);
    for (int v = 0; v < 3; ++v)
        freq[v] = target[0][v];
    const float droneHz = Midi(drone), subHz = Midi(drone - 12);
    Biquad padFilter[2] = {Biquad::LowPass(800, 0.8f), Biquad::LowPass(800, 0.8f)};
    Biquad windFilter = Biquad::BandPass(500, 0.7f);
    // Eight knots of 2.5 s repeat after exactly 20 s, the loop length, so the filter movement in
    // the tail matches that at the start.
    Wander swell(r, 2.5f, 8);
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        // In the tail the modulo returns to the first chord: at t = 21 s, 4 % 4 is 0.
        int chord = static_cast<int>(t / 5.0f) % 4;
        // Notes glide into the next chord.
        for (int v = 0; v < 3; ++v)
            freq[v] += (target[chord][v] - freq[v]) * 0.00004f;
        // The cutoff is refreshed once in 32 frames; it moves between 500 and 850 Hz slowly enough
        // for the steps not to matter.
        if (i % 32 == 0) {
            float cutoff = 500.0f + 350.0f * (0.5f + 0.5f * swell.At(t));
            padFilter[0].SetLowPass(cutoff, 0.9f);
            padFilter[1].SetLowPass(cutoff * 1.05f, 0.9f);
        }
        for (int c = 0; c < 2; ++c) {
            float pad = 0.0f;
            for (int v = 0; v < 3; ++v) {
                // Two saws a few cents apart, mirrored between the sides for width.
                double detune = (c == 0 ? 1.0 : -1.0) * 0.0035 * (v + 1);
                pad += Saw(padPhase[v][c]) + Saw(padPhase[v][c] * 1.002 + 0.37);
                padPhase[v][c] += freq[v] * (1.0 + detune) * kDt;
            }
            b.Add(i, c, 0.09f * padFilter[c].Process(pad));
        }
        // The drone swells with a ten-second period, two whole swells per loop, so its level
        // agrees across the fold.
        float droneAmp = 0.55f + 0.15f * Sine(t / 10.0);
        b.AddMono(i, 0.22f * droneAmp * (Sine(dronePhase) + 0.3f * Saw(subPhase) * 0.4f));
        dronePhase += droneHz * kDt;
        subPhase += subHz * kDt;
        b.AddMono(i, 0.025f * windFilter.Process(Noise(r)) * (0.6f + 0.4f * swell.At(t * 0.5f)));
    }
    // Bells every 2.5 s, fixed by the seed; the ones after the loop repeat the first.
    float notes[8];
    for (float& n : notes)
        n = bells[variant][r.Range(0, 5)];
    // The ninth bell falls at 0.6 + 2.5 * 8 = 20.6 s, in the tail, and uses note 0 and the left
    // side again. That matches the first bell at 0.6 s.
    for (int k = 0; k < 9; ++k) {
        float at = 0.6f + 2.5f * k;
        float hz = Midi(notes[k % 8]);
        float pan = (k % 2 == 0 ? -0.5f : 0.5f);
        AddModes(b, at, {{hz, 1.4f, 1.0f}, {hz * 2.76f, 0.35f, 0.25f}, {hz * 5.4f, 0.12f, 0.08f}}, 0.12f,
                 pan);
    }
    // Applied before the fold, so echoes ringing past 20 s are in the tail and are carried into
    // the start of the loop.
    AddEcho(b, 0.43f, 0.45f, 0.35f, 1800.0f);
    b.FoldLoop(kTail);
    return b;
}

// Pulsing low ostinato with a high tremolo cluster: the humanoid enemy's chase.
Buffer SoundRecipes::ChaseMusic(RandomStream& r, int) {
    constexpr float kLoop = 8.0f, kTail = 0.5f;
    Buffer b(2, kLoop + kTail);
    // 120 beats per minute: eighths every 0.25 s, 32 of them in the loop.
    const float bass[8] = {28, 28, 31, 28, 29, 28, 34, 33};
    Biquad bassFilter = Biquad::LowPass(400, 1.5f);
    double bassPhase = 0, cluster[3][2] = {};
    const float clusterHz[3] = {Midi(76), Midi(77), Midi(82)};
    float bassHz[16];
    // Sixteen steps: the eight-note bass figure, then the same figure a semitone higher.
    for (int k = 0; k < 16; ++k)
        bassHz[k] = Midi(bass[k % 8] + (k >= 8 ? 1 : 0));
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        float beat = std::fmod(t, 0.25f);
        int eighth = static_cast<int>(t / 0.25f) % 32;
        // The first half of the loop reads steps 0 to 7 and the second half steps 8 to 15: eighth
        // 20 gives 20 % 8 + 8 = 12.
        float note = bassHz[eighth % 8 + (eighth >= 16 ? 8 : 0)];
        // Each note rises in 3 ms to avoid a click and falls with a 90 ms decay, so it is well
        // down before the next at 250 ms.
        float env = std::min(1.0f, beat / 0.003f) * std::exp(-beat / 0.09f);
        b.AddMono(i, 0.35f * env * bassFilter.Process(Saw(bassPhase) + 0.5f * Saw(bassPhase * 2.0)));
        bassPhase += note * kDt;
        // Tremolo strings at 12 Hz, swelling over each two-bar phrase.
        float trem = 0.6f + 0.4f * Sine(t * 12.0);
        // Climbs from 0.4 to 1 over four seconds and drops back, twice in a loop.
        float swell = 0.4f + 0.6f * std::fmod(t, 4.0f) / 4.0f;
        for (int c = 0; c < 2; ++c) {
            float s = 0.0f;
            for (int v = 0; v < 3; ++v) {
                s += Saw(cluster[v][c]);
                cluster[v][c] += clusterHz[v] * (1.0 + (c ? 0.003 : -0.003)) * kDt;
            }
            b.Add(i, c, 0.03f * trem * swell * s);
        }
    }
    // A low hit on every bar.
    for (int bar = 0; bar < 5; ++bar) {
        AddModes(b, bar * 2.0f, {{45, 0.35f, 1.0f}, {90, 0.15f, 0.4f}}, 0.5f);
        AddBurst(b, r, bar * 2.0f, 0.002f, 0.06f, 0.25f, Biquad::LowPass(900));
    }
    b.FoldLoop(kTail);
    return b;
}

// ---- Ambience ----

Buffer SoundRecipes::WindAmbience(RandomStream& r, int) {
    constexpr float kLoop = 12.0f, kTail = 2.0f;
    Buffer b(2, kLoop + kTail);
    // The sides have gusts of different period and separate knots, so the wind moves between them.
    // Both cycles exceed 15 s, longer than the 14 s rendered, so no gust pattern repeats within
    // the buffer.
    Wander gust[2] = {Wander(r, 1.7f, 9), Wander(r, 1.9f, 8)};
    Wander tone(r, 3.1f, 5);
    Biquad band[2], rumble[2] = {Biquad::LowPass(140), Biquad::LowPass(140)}, whistle[2];
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        for (int c = 0; c < 2; ++c) {
            float g = 0.5f + 0.5f * gust[c].At(t);
            if (i % 32 == 0) {
                band[c].SetBandPass(250.0f + 650.0f * g, 0.9f);
                whistle[c].SetBandPass(1100.0f + 300.0f * tone.At(t + c), 18.0f);
            }
            float n = Noise(r);
            // One noise sample feeds three filters. The gust level g lies in 0 to 1; the whistle
            // is scaled by its square, so it stands out in strong gusts and nearly vanishes in
            // weak ones.
            float s = 0.55f * band[c].Process(n) * (0.25f + g) + 0.7f * rumble[c].Process(n) +
                      0.25f * whistle[c].Process(n) * g * g;
            b.Add(i, c, s);
        }
    }
    b.FoldLoop(kTail);
    return b;
}

// Crickets in the dark with a faint breeze and a distant insect drone.
Buffer SoundRecipes::NightAmbience(RandomStream& r, int) {
    constexpr float kLoop = 12.0f, kTail = 1.0f;
    Buffer b(2, kLoop + kTail);
    Biquad breeze[2] = {Biquad::LowPass(400), Biquad::LowPass(400)};
    // Six knots of 2 s repeat after 12 s, the loop length.
    Wander drift(r, 2.0f, 6);
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        for (int c = 0; c < 2; ++c)
            b.Add(i, c, 0.25f * breeze[c].Process(Noise(r)) * (0.6f + 0.4f * drift.At(t)));
    }
    // Each cricket repeats a chirp of a few pulses at its own rate and pitch.
    for (int k = 0; k < 5; ++k) {
        float hz = r.Range(4200.0f, 5400.0f);
        // Periods that divide the loop, so the pattern repeats across the fold.
        float period = kLoop / static_cast<float>(r.Range(12, 20));
        int pulses = r.Range(2, 5);
        float pan = r.Range(-0.8f, 0.8f);
        float level = r.Range(0.12f, 0.3f);
        float offset = r.Range(0.0f, period);
        // Chirps continue through the tail. As the period divides 12 s, a chirp just past 12 s
        // repeats one at the start with the same pitch, level and pan.
        for (float start = offset; start < kLoop + kTail; start += period) {
            int first = FrameOf(start);
            float chirp = pulses * 0.032f;
            double phase = 0.0;
            for (int i = 0; i < FrameOf(chirp); ++i) {
                float t = TimeOf(i);
                // A pulse sounds for 18 ms of each 32 ms slot, and the gap separates it from the
                // next. Three pulses make a chirp of 96 ms.
                float pulse = Bump(std::fmod(t, 0.032f), 0.0f, 0.018f);
                b.AddPanned(first + i, level * pulse * Sine(phase), pan);
                phase += hz * kDt;
            }
        }
    }
    // Distant drone: a buzzing insect far off.
    double buzz = 0.0;
    Biquad buzzFilter = Biquad::BandPass(700, 2.0f);
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        float amp = 0.04f * (0.5f + 0.5f * Sine(t / 6.0));
        b.AddPanned(i, amp * buzzFilter.Process(Saw(buzz)), -0.3f);
        // The pitch wavers by 3 Hz around 233 Hz with a two-second period. Over 12 s the waver
        // cancels and 233 * 12 is a whole number of cycles, so the phase closes at the fold.
        buzz += (233.0 + 3.0 * Sine(t * 0.5)) * kDt;
    }
    b.FoldLoop(kTail);
    return b;
}

// One gust passing: a swell of wind noise whose band climbs and falls, whistling at its height.
Buffer SoundRecipes::WindGust(RandomStream& r, int) {
    const float length = r.Range(3.2f, 4.2f);
    Buffer b(1, length);
    const float peak = r.Range(0.35f, 0.55f) * length;
    const float top = r.Range(700.0f, 1000.0f);
    Wander flutter(r, 0.23f, 17);
    Biquad band, whistle, rumble = Biquad::LowPass(160);
    const float whistleHz = r.Range(900.0f, 1400.0f);
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        float rise = t < peak ? t / peak : 1.0f - (t - peak) / (length - peak);
        float swell = rise * rise * (0.8f + 0.2f * flutter.At(t));
        if (i % 32 == 0) {
            band.SetBandPass(220.0f + top * swell, 1.1f);
            whistle.SetBandPass(whistleHz * (0.9f + 0.2f * swell), 16.0f);
        }
        float n = Noise(r);
        b.Add(i, 0,
              swell * (0.8f * band.Process(n) + 0.35f * whistle.Process(n) * swell) + 0.4f * swell * rumble.Process(n));
    }
    b.Fade(0.2f, 0.4f);
    return b;
}

// Layers a flickering roar, dense crackles and sparse pops. The gaps between crackles are drawn as
// -ln(u) / 14, which averages about 71 ms and gives the irregular clusters of independent events.
// Bounding u below by 0.0001 avoids the logarithm of zero and limits a gap to about 0.66 s.
Buffer SoundRecipes::FireCrackle(RandomStream& r, int) {
    constexpr float kLoop = 8.0f, kTail = 0.5f;
    Buffer b(1, kLoop + kTail);
    Biquad roar = Biquad::LowPass(260), hiss = Biquad::HighPass(3000);
    Wander flicker(r, 0.35f, 23);
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        float n = Noise(r);
        b.Add(i, 0, 0.6f * roar.Process(n) * (0.7f + 0.3f * flicker.At(t)) + 0.03f * hiss.Process(n));
    }
    // Crackles (small, frequent) and pops (louder, lower).
    for (float t = 0.0f; t < kLoop + kTail; t += -std::log(std::max(r.Value(), 1e-4f)) / 14.0f)
        AddBurst(b, r, t, 0.0003f, r.Range(0.0008f, 0.003f), r.Range(0.2f, 0.7f),
                 Biquad::BandPass(r.Range(1500.0f, 5000.0f), 1.5f));
    // Pops come 0.5 to 1.6 s apart, evenly drawn, and last longer than the crackles: 12 ms of
    // decay against 3 ms or less.
    for (float t = 0.3f; t < kLoop + kTail; t += r.Range(0.5f, 1.6f))
        AddBurst(b, r, t, 0.0005f, 0.012f, r.Range(0.6f, 1.0f),
                 Biquad::BandPass(r.Range(500.0f, 1200.0f), 1.0f));
    Darken(b, 7000.0f);
    b.FoldLoop(kTail);
    return b;
}

// ---- Whistle tower ----

// A tower whistle: three partials gliding up, a breathy edge, a fall at the end.
Buffer SoundRecipes::Whistle(RandomStream& r, int) {
    Buffer b(1, 3.2f);
    Biquad breath = Biquad::BandPass(2400, 1.2f);
    double phase = 0.0;
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        // Rises from 360 to 450 Hz in 0.35 s, holds, and from 2.6 s drops at 120 Hz per second: at
        // 3.1 s it is at 390 Hz.
        float hz = 360.0f + 90.0f * std::min(1.0f, t / 0.35f) - 120.0f * std::max(0.0f, t - 2.6f);
        hz *= 1.0f + 0.006f * std::sin(kTwoPi * 5.0f * t);
        // The level starts falling at 2.65 s and reaches zero at 3.15 s, before the buffer ends at
        // 3.2 s, so the clip ends in silence.
        float env = std::min(1.0f, t / 0.12f) * std::clamp((3.15f - t) / 0.5f, 0.0f, 1.0f);
        // The partials are multiples of one phase and glide together. The phase is left unwrapped,
        // because ratios such as 1.26 would jump if it were reset at a whole cycle.
        float s =
            Sine(phase) + 0.6f * Sine(phase * 1.26) + 0.45f * Sine(phase * 1.5) + 0.1f * Sine(phase * 3.0);
        phase += hz * kDt;
        b.Add(i, 0, env * (0.3f * s + 0.15f * breath.Process(Noise(r))));
    }
    return b;
}

// ---- Radio ----

// Band-limited static with crackle bursts and a tuning squeal; loops.
Buffer SoundRecipes::RadioStatic(RandomStream& r, int) {
    constexpr float kLoop = 4.0f, kTail = 0.3f;
    Buffer b(1, kLoop + kTail);
    Biquad hp = Biquad::HighPass(350), lp = Biquad::LowPass(3200);
    Wander level(r, 0.12f, 37);
    // The hum makes 50 * 4 = 200 whole cycles in a loop, so it closes on itself. The squeal needs
    // no match, as its bump runs from 1.4 to 2.6 s and is silent at the seam.
    double hum = 0.0, squeal = 0.0;
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        float n = lp.Process(hp.Process(Noise(r)));
        float amp = 0.35f + 0.3f * level.At(t);
        b.Add(i, 0, n * amp + 0.05f * Sine(hum) + 0.06f * Bump(t, 1.4f, 1.2f) * Sine(squeal));
        hum += 50.0 * kDt;
        squeal += (1800.0 + 900.0 * std::sin(t * 2.3f)) * kDt;
    }
    for (int k = 0; k < 12; ++k)
        AddBurst(b, r, r.Range(0.0f, kLoop), 0.001f, 0.02f, 0.8f,
                 Biquad::BandPass(r.Range(800.0f, 2500.0f), 0.8f));
    b.FoldLoop(kTail);
    return b;
}

// A voice through the radio: syllables of a pitched buzz through changing vowels, under static.
Buffer SoundRecipes::RadioVoice(RandomStream& r, int) {
    Buffer b(1, 10.0f);
    Biquad hp = Biquad::HighPass(400), lp = Biquad::LowPass(2800), staticHp = Biquad::HighPass(300),
           staticLp = Biquad::LowPass(3800);
    Formants formants;
    double phase = 0.0;
    // Phrases of syllables with pauses between them.
    struct Syllable {
        float start, length, pitch;
        int vowel;
    };
    // The list is planned before rendering and is never empty, since the first phrase starts at
    // 0.4 s and holds at least one syllable. The render loop relies on this when it reads the
    // current entry.
    std::vector<Syllable> syllables;
    for (float t = 0.4f; t < 9.3f;) {
        int count = r.Range(4, 9);
        for (int s = 0; s < count && t < 9.3f; ++s) {
            float length = r.Range(0.12f, 0.24f);
            syllables.push_back({t, length, r.Range(105.0f, 150.0f), r.Range(0, 6)});
            t += length + r.Range(0.02f, 0.07f);
        }
        t += r.Range(0.35f, 0.8f);
    }
    size_t current = 0;
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        // Moves on only when the current syllable has ended and stops at the last one, so
        // `current` stays a valid index to the end of the clip.
        while (current + 1 < syllables.size() && t > syllables[current].start + syllables[current].length)
            ++current;
        const Syllable& s = syllables[current];
        // The bump starts 20 ms before the syllable and ends 20 ms after it, which rounds its
        // edges.
        float env = Bump(t, s.start - 0.02f, s.length + 0.04f);
        if (i % 64 == 0) {
            const Syllable& next = syllables[std::min(current + 1, syllables.size() - 1)];
            // Squaring k holds the vowel close to its own sound and moves to the next one late:
            // halfway through the syllable the blend is only a quarter.
            float k = std::clamp((t - s.start) / s.length, 0.0f, 1.0f);
            formants.Tune(MixVowel(kVowels[s.vowel], kVowels[next.vowel], k * k), 6.0f);
        }
        // Half a sine over the syllable: the pitch starts at its base, is 8% higher in the middle
        // and returns.
        float pitch = s.pitch * (1.0f + 0.08f * std::sin(kTwoPi * (t - s.start) / (2 * s.length)));
        float voice = formants.Process(Saw(phase) + 0.15f * Noise(r)) * env;
        phase += pitch * kDt;
        float hiss =
            0.12f * staticLp.Process(staticHp.Process(Noise(r))) * (0.6f + 0.4f * std::sin(t * 7.0f));
        // The voice is band-limited and then driven into tanh for the distortion of a small radio;
        // the hiss is added afterwards and stays undistorted.
        b.Add(i, 0, std::tanh(2.5f * lp.Process(hp.Process(voice))) * 0.6f + hiss);
    }
    for (int k = 0; k < 10; ++k)
        AddBurst(b, r, r.Range(0.0f, 9.8f), 0.001f, 0.03f, 0.5f,
                 Biquad::BandPass(r.Range(900.0f, 2500.0f), 0.8f));
    b.Fade(0.05f, 0.3f);
    return b;
}

// ---- Creatures ----

namespace {
// A throat: a low buzzing source with rasp and flutter through formants, shaped by a pitch contour.
struct Throat {
    // The voices fill this struct by position, so the order of the fields matters. The pitches are
    // those at the start, at 30% of the length and at the end.
    float startHz, peakHz, endHz;
    float length, attack, release;
    float rasp;    // noise share
    float flutter; // amplitude tremor, Hz
    int vowelA, vowelB;
    // Multiplies the formant frequencies: below 1 sounds like a larger throat, above 1 like a
    // smaller one.
    float formantScale;
    // Gain into the tanh stage; higher values flatten the wave more and sound harsher.
    float drive;
};
Buffer Voice(RandomStream& r, const Throat& v) {
    Buffer b(1, v.length);
    Formants formants;
    Wander jitter(r, 0.03f, 97);
    double phase = 0.0, sub = 0.0;
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        float x = t / v.length;
        // The peak comes at 30% of the length. For the first layer of CreatureRoar, 55 Hz climbs
        // to 85 Hz at 1.2 s and sinks to 48 Hz at 4 s; at 0.6 s, x is 0.15 and the pitch is 70 Hz
        // before jitter.
        float hz = x < 0.3f ? v.startHz + (v.peakHz - v.startHz) * (x / 0.3f)
                            : v.peakHz + (v.endHz - v.peakHz) * ((x - 0.3f) / 0.7f);
        hz *= 1.0f + 0.04f * jitter.At(t) + 0.015f * std::sin(kTwoPi * 5.5f * t);
        if (i % 48 == 0) {
            Vowel vowel = MixVowel(kVowels[v.vowelA], kVowels[v.vowelB], x);
            formants.Tune({vowel.f1 * v.formantScale, vowel.f2 * v.formantScale, vowel.f3 * v.formantScale},
                          4.0f);
        }
        float env = std::min(1.0f, t / v.attack) * std::min(1.0f, (v.length - t) / v.release);
        // The tremor takes away up to 35% of the level and adds nothing, so the factor stays
        // between 0.65 and 1.
        env *= 1.0f - 0.35f * (0.5f + 0.5f * std::sin(kTwoPi * v.flutter * t));
        // Two saws an octave apart, plus noise that is scaled by the first saw, so the rasp pulses
        // with the pitch instead of hissing evenly.
        float source = Saw(phase) + 0.5f * Saw(sub) + v.rasp * Noise(r) * (0.5f + 0.5f * Saw(phase));
        phase += hz * kDt;
        sub += hz * 0.5 * kDt;
        // The envelope is applied after tanh, so the distortion stays the same through attack and
        // release and only the loudness changes.
        b.Add(i, 0, std::tanh(v.drive * formants.Process(source)) * std::max(env, 0.0f));
    }
    return b;
}

} // namespace

Buffer SoundRecipes::CreatureRoar(RandomStream& r, int) {
    Buffer b = Voice(r, {55, 85, 48, 4.0f, 0.5f, 1.2f, 0.9f, 17.0f, 3, 0, 0.6f, 3.0f});
    // A second, rougher layer an octave up for the bite.
    Buffer bite = Voice(r, {110, 150, 90, 4.0f, 0.7f, 1.4f, 1.4f, 23.0f, 0, 5, 0.8f, 2.0f});
    // Both layers are four seconds long, so they have the same frames; the shorter gain keeps the
    // deep layer in front.
    for (int i = 0; i < b.Frames(); ++i)
        b.Add(i, 0, 0.5f * bite.Get(i, 0));
    return b;
}

Buffer SoundRecipes::CreatureGrowl(RandomStream& r, int) {
    Buffer b = Voice(r, {48, 60, 44, 2.6f, 0.3f, 0.8f, 1.2f, 9.0f, 4, 3, 0.55f, 3.5f});
    return b;
}

// A call from far off in the dark: a long rising howl, dulled by the distance, with its echo off the dunes.
Buffer SoundRecipes::DistantCall(RandomStream& r, int variant) {
    const Throat takes[3] = {{90, 210, 120, 2.8f, 0.4f, 1.2f, 0.5f, 6.0f, 3, 0, 0.8f, 2.2f},
                             {70, 160, 60, 3.2f, 0.6f, 1.4f, 0.7f, 4.0f, 4, 3, 0.7f, 2.8f},
                             {120, 260, 180, 2.4f, 0.3f, 1.0f, 0.4f, 8.0f, 0, 2, 0.9f, 2.0f}};
    const Buffer howl = Voice(r, takes[variant % 3]);
    constexpr float kEcho = 0.45f;
    Buffer b(1, SynthBuffer::TimeOf(howl.Frames()) + kEcho + 0.2f);
    Biquad dull = Biquad::LowPass(1300.0f), echoDull = Biquad::LowPass(800.0f);
    const int delay = FrameOf(kEcho);
    for (int i = 0; i < b.Frames(); ++i) {
        float direct = i < howl.Frames() ? howl.Get(i, 0) : 0.0f;
        float echo = i >= delay && i - delay < howl.Frames() ? howl.Get(i - delay, 0) : 0.0f;
        b.Add(i, 0, dull.Process(direct) + 0.3f * echoDull.Process(echo));
    }
    b.Fade(0.05f, 0.3f);
    return b;
}

Buffer SoundRecipes::CreatureScream(RandomStream& r, int) {
    Buffer b = Voice(r, {300, 820, 160, 2.6f, 0.08f, 1.3f, 0.8f, 11.0f, 0, 2, 1.2f, 2.5f});
    // Both voices draw from the same stream, one after the other, so swapping these two calls
    // would change both. The low one sits far beneath the scream and gives it weight.
    Buffer low = Voice(r, {70, 120, 40, 2.6f, 0.1f, 1.5f, 1.0f, 15.0f, 3, 4, 0.6f, 3.0f});
    for (int i = 0; i < b.Frames(); ++i)
        b.Add(i, 0, 0.6f * low.Get(i, 0));
    return b;
}

// The humanoid enemy's screams: three takes with different contours and vowels.
Buffer SoundRecipes::EnemyScream(RandomStream& r, int variant) {
    // `variant` is used as an index and must be 0 to 2. The second take ends higher than its
    // nominal peak, 900 Hz against 760, so it rises to the end where the other two fall.
    const Throat takes[3] = {{520, 880, 430, 1.5f, 0.05f, 0.5f, 0.35f, 6.0f, 0, 1, 1.15f, 2.2f},
                             {640, 760, 900, 1.2f, 0.03f, 0.3f, 0.45f, 8.0f, 5, 2, 1.25f, 2.8f},
                             {450, 980, 300, 1.8f, 0.12f, 0.7f, 0.3f, 5.0f, 3, 0, 1.1f, 2.0f}};
    return Voice(r, takes[variant]);
}

namespace {
// Heavy steps of the lamp creature: a deep thud, sand, and the lamp's chain.
void AddCreatureStep(Buffer& b, RandomStream& r, float at, float weight) {
    // `weight` scales the thud, sand and chain together, so a lighter step keeps the same balance.
    AddModes(b, at, {{r.Range(38.0f, 48.0f), 0.12f, 1.0f}, {r.Range(85.0f, 100.0f), 0.06f, 0.5f}}, weight);
    AddBurst(b, r, at, 0.003f, 0.05f, 0.35f * weight, Biquad::LowPass(700));
    AddGrains(b, r, at + 0.01f, 0.12f, 18, 0.12f * weight, 0.004f, 1200, 3500);
    // Chain links settling a moment later.
    for (int k = 0; k < 3; ++k) {
        float hz = r.Range(2800.0f, 4200.0f);
        // Links are 50 ms apart with up to 20 ms of random delay, so they keep their order while
        // sounding uneven. Their partials are not whole multiples of the pitch, which makes them
        // ring like metal.
        AddModes(b, at + 0.08f + 0.05f * k + r.Range(0.0f, 0.02f),
                 {{hz, 0.03f, 1.0f}, {hz * 1.47f, 0.02f, 0.5f}, {hz * 2.13f, 0.012f, 0.3f}}, 0.05f * weight);
    }
}

} // namespace

Buffer SoundRecipes::CreatureStep(RandomStream& r, int) {
    Buffer b(1, 0.6f);
    AddCreatureStep(b, r, 0.01f, 1.0f);
    return b;
}

// Places steps at 0.02, 1.02, 2.02, 3.02 and 4.02 s, alternating full and 0.8 weight. The fifth
// has full weight like the first, whose place it shares after the fold, though its random details
// differ.
Buffer SoundRecipes::CreatureWalk(RandomStream& r, int) {
    constexpr float kLoop = 4.0f, kTail = 0.6f;
    Buffer b(1, kLoop + kTail);
    // Four slow strides; the one in the tail lands on the loop start.
    for (int k = 0; k < 5; ++k)
        AddCreatureStep(b, r, 0.02f + k * 1.0f, k % 2 ? 0.8f : 1.0f);
    // The lamp creaks as it swings.
    Wander swing(r, 0.5f, 8);
    Biquad creak = Biquad::BandPass(900, 8.0f);
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        float amount = std::max(0.0f, swing.At(t)) * 0.04f;
        // The tick is a narrow pulse, not a tone; the resonant filter rings on it and makes the
        // creak. `amount` is zero while the swing is negative, which leaves pauses.
        float tick = (std::fmod(t * (40.0f + 15.0f * swing.At(t * 1.3f)), 1.0f) < 0.05f) ? 1.0f : 0.0f;
        b.Add(i, 0, amount * creak.Process(tick));
    }
    b.FoldLoop(kTail);
    return b;
}

// ---- Footsteps ----

Buffer SoundRecipes::FootstepSand(RandomStream& r, int variant) {
    // Takes differ by more than their random draws: a higher `variant` raises the thud's cutoff by
    // 40 Hz, adds five grains and keeps more treble in the final darkening.
    Buffer b(1, 0.38f);
    AddBurst(b, r, 0.0f, 0.006f, 0.03f, 0.45f, Biquad::LowPass(350 + 40 * variant));
    AddGrains(b, r, 0.005f, 0.16f, 70 + 5 * variant, 0.16f, 0.003f, 1500, 5200);
    Biquad hiss = Biquad::BandPass(2500, 0.6f);
    for (int i = 0; i < b.Frames(); ++i)
        b.Add(i, 0, 0.12f * Bump(TimeOf(i), 0.0f, 0.22f) * hiss.Process(Noise(r)));
    Darken(b, 5000.0f + 300.0f * variant);
    return b;
}

// A heel strike of three short, inharmonic modes under a click, then the toe and a scuff. The toe
// comes 55 ms after the heel in take 0 and 10 ms later with each further take, so the takes differ
// in gait as well as in tone.
Buffer SoundRecipes::FootstepStone(RandomStream& r, int variant) {
    Buffer b(1, 0.3f);
    float heel = r.Range(1700.0f, 2400.0f);
    AddModes(b, 0.0f, {{heel, 0.012f, 1.0f}, {heel * 1.63f, 0.008f, 0.6f}, {heel * 0.41f, 0.02f, 0.5f}},
             0.5f);
    AddBurst(b, r, 0.0f, 0.0005f, 0.008f, 0.6f, Biquad::BandPass(3000 + 300 * variant, 1.2f));
    // The toe a moment after the heel, with a short scuff.
    AddBurst(b, r, 0.055f + 0.01f * variant, 0.0005f, 0.006f, 0.3f, Biquad::BandPass(3800, 1.5f));
    AddBurst(b, r, 0.07f, 0.02f, 0.04f, 0.08f, Biquad::HighPass(2500));
    return b;
}

// The modes decay in at most 60 ms, higher ones sooner, which sounds like a hollow board rather
// than a bell. Odd takes add a creak from 80 ms to 230 ms, made of 55 narrow pulses a second
// exciting a sharp resonance.
Buffer SoundRecipes::FootstepWood(RandomStream& r, int variant) {
    Buffer b(1, 0.4f);
    float body = r.Range(160.0f, 210.0f);
    AddModes(b, 0.0f,
             {{body, 0.06f, 1.0f},
              {body * 2.31f, 0.035f, 0.6f},
              {body * 4.1f, 0.02f, 0.35f},
              {body * 6.7f, 0.01f, 0.2f}},
             0.55f);
    AddBurst(b, r, 0.0f, 0.001f, 0.012f, 0.35f, Biquad::BandPass(1200, 0.8f));
    // A faint board creak on some takes.
    if (variant % 2 == 1) {
        Biquad creak = Biquad::BandPass(r.Range(700.0f, 1100.0f), 10.0f);
        for (int i = 0; i < FrameOf(0.15f); ++i) {
            float t = TimeOf(i);
            float tick = std::fmod(t * 55.0f, 1.0f) < 0.04f ? 1.0f : 0.0f;
            b.Add(FrameOf(0.08f) + i, 0, 0.25f * Bump(t, 0.0f, 0.15f) * creak.Process(tick));
        }
    }
    return b;
}

// Bare, heavy steps of the humanoid enemy on sand.
Buffer SoundRecipes::EnemyStep(RandomStream& r, int variant) {
    Buffer b(1, 0.4f);
    // A single low mode without overtones gives the weight; no hard click is added, since the foot
    // is bare.
    AddModes(b, 0.0f, {{r.Range(60.0f, 75.0f), 0.05f, 1.0f}}, 0.6f);
    AddBurst(b, r, 0.0f, 0.004f, 0.035f, 0.5f, Biquad::LowPass(500 + 50 * variant));
    AddGrains(b, r, 0.01f, 0.12f, 40, 0.12f, 0.003f, 1200, 4000);
    Darken(b, 4000.0f);
    return b;
}

Buffer SoundRecipes::Jump(RandomStream& r, int) {
    Buffer b(1, 0.4f);
    // Cloth and a short push of breath.
    Formants breath;
    breath.Tune({700, 1300, 2600}, 3.0f);
    // Breath and cloth use separate noise draws and overlapping bumps, 0 to 0.22 s and 0.02 to
    // 0.32 s, so they blend into one movement without sounding like a single filter.
    Biquad cloth = Biquad::BandPass(1800, 0.7f);
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        b.Add(i, 0,
              0.5f * Bump(t, 0.0f, 0.22f) * breath.Process(Noise(r)) +
                  0.25f * Bump(t, 0.02f, 0.3f) * cloth.Process(Noise(r)));
    }
    AddGrains(b, r, 0.0f, 0.05f, 20, 0.1f, 0.003f, 1500, 4500);
    return b;
}

// A heavier relative of the sand step: two low modes for the body, a dull burst, and 110 grains
// over 0.22 s. The darkening comes last and so covers all three.
Buffer SoundRecipes::Land(RandomStream& r, int) {
    Buffer b(1, 0.45f);
    AddModes(b, 0.0f, {{62, 0.09f, 1.0f}, {130, 0.04f, 0.4f}}, 0.8f);
    AddBurst(b, r, 0.0f, 0.003f, 0.05f, 0.5f, Biquad::LowPass(450));
    AddGrains(b, r, 0.0f, 0.22f, 110, 0.16f, 0.003f, 1500, 5000);
    Darken(b, 5000.0f);
    return b;
}

// The player out of breath: four breaths, inhale higher and softer than exhale.
Buffer SoundRecipes::PlayerPant(RandomStream& r, int) {
    Buffer b(1, 3.2f);
    Formants in, out;
    in.Tune({500, 1800, 2700}, 2.5f);
    out.Tune({650, 1200, 2500}, 2.5f);
    double phase = 0.0;
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        // Four cycles of 0.8 s fill the clip. The inhale ends at 0.3 s, the exhale runs from 0.32
        // to 0.74 s, and the rest is a short pause.
        float cycle = std::fmod(t, 0.8f);
        float inhale = Bump(cycle, 0.0f, 0.3f) * 0.5f;
        float exhale = Bump(cycle, 0.32f, 0.42f);
        // This part carries the exhale level here and again in the sum below, so the voice is
        // concentrated in the middle of the breath. The phase runs on through the pauses.
        float voiced = 0.15f * exhale * Saw(phase);
        phase += 130.0 * kDt;
        b.Add(i, 0, inhale * in.Process(Noise(r)) + exhale * out.Process(Noise(r) + voiced));
    }
    b.Fade(0.01f, 0.25f);
    return b;
}

// Three gulps start at 0.15, 0.75 and 1.35 s, each followed by four short bubbles of random pitch
// from 0.1 s after it. The closing breath at 1.9 s comes after the last of them.
Buffer SoundRecipes::DrinkWater(RandomStream& r, int) {
    Buffer b(1, 2.2f);
    for (int k = 0; k < 3; ++k) {
        float at = 0.15f + 0.6f * k;
        // A gulp: a resonance dropping in pitch, then a few bubbles.
        Biquad res;
        for (int i = 0; i < FrameOf(0.18f); ++i) {
            float t = TimeOf(i);
            // `res` has no tuning until this line sets it at frame 0, ahead of its first Process.
            // The centre falls from 420 Hz to about 258 Hz at the end of the gulp.
            if (i % 32 == 0) res.SetBandPass(420.0f - 900.0f * t, 9.0f);
            b.Add(FrameOf(at) + i, 0, 1.2f * AttackDecay(t, 0.01f, 0.05f) * res.Process(Noise(r)));
        }
        for (int j = 0; j < 4; ++j) {
            float hz = r.Range(500.0f, 1100.0f);
            AddModes(b, at + 0.1f + 0.05f * j, {{hz, 0.02f, 1.0f}}, 0.12f);
        }
    }
    // The final swallow and breath out.
    AddBurst(b, r, 1.9f, 0.05f, 0.08f, 0.2f, Biquad::BandPass(900, 1.5f));
    return b;
}

// ---- Rifle ----

Buffer SoundRecipes::RifleShot(RandomStream& r, int) {
    Buffer b(1, 2.0f);
    // The crack, the boom, and the desert throwing it back.
    AddBurst(b, r, 0.0f, 0.0002f, 0.004f, 1.0f, Biquad::HighPass(1500));
    AddBurst(b, r, 0.0f, 0.001f, 0.07f, 1.1f, Biquad::LowPass(700));
    AddModes(b, 0.0f, {{55, 0.18f, 1.0f}, {95, 0.08f, 0.5f}}, 0.8f);
    AddBurst(b, r, 0.02f, 0.01f, 0.25f, 0.25f, Biquad::LowPass(350));
    // Delay in seconds and level of the reflections. They come later, weaker and through a 500 Hz
    // low-pass, as distant echoes lose their treble.
    const float echoes[3][2] = {{0.32f, 0.3f}, {0.61f, 0.17f}, {1.05f, 0.09f}};
    for (const auto& e : echoes)
        AddBurst(b, r, e[0], 0.02f, 0.12f, e[1], Biquad::LowPass(500));
    // Comes after the layers and echoes are mixed, so it acts on their sum and not on single
    // parts.
    b.Saturate(1.5f);
    return b;
}

namespace {
// Clacks of metal on metal.
void AddClack(Buffer& b, RandomStream& r, float at, float gain, float pitch) {
    // `pitch` scales the modes and the click together, so a larger value suggests a smaller or
    // lighter piece of metal: 1.4 moves the lowest mode from 2100 to 2940 Hz.
    AddModes(b, at, {{2100 * pitch, 0.02f, 1.0f}, {3420 * pitch, 0.012f, 0.7f}, {5230 * pitch, 0.008f, 0.5f}},
             gain);
    AddBurst(b, r, at, 0.0003f, 0.004f, gain, Biquad::BandPass(4500 * pitch, 1.0f));
}

void AddSlide(Buffer& b, RandomStream& r, float at, float length, float gain, float hz) {
    // One filter runs through the whole scrape, and the bump brings the level to zero at both
    // ends, so a slide starts and stops without a click.
    Biquad scrape = Biquad::BandPass(hz, 2.0f);
    for (int i = 0; i < FrameOf(length); ++i)
        b.Add(FrameOf(at) + i, 0, gain * Bump(TimeOf(i), 0.0f, length) * scrape.Process(Noise(r)));
}

} // namespace

Buffer SoundRecipes::RifleReload(RandomStream& r, int) {
    Buffer b(1, 1.3f);
    AddClack(b, r, 0.05f, 0.6f, 1.0f);         // bolt up
    AddSlide(b, r, 0.12f, 0.22f, 0.35f, 2600); // bolt back
    AddClack(b, r, 0.36f, 0.9f, 0.8f);         // stop
    AddClack(b, r, 0.58f, 0.35f, 1.3f);        // round in
    AddSlide(b, r, 0.7f, 0.18f, 0.35f, 3000);  // bolt forward
    AddClack(b, r, 0.9f, 1.0f, 0.9f);          // home
    AddClack(b, r, 1.0f, 0.6f, 1.1f);          // down and locked
    return b;
}

Buffer SoundRecipes::RifleEmpty(RandomStream& r, int) {
    Buffer b(1, 0.15f);
    // A higher pitch than the reload clacks, for a small part striking nothing; the 900 Hz mode
    // adds a little body.
    AddClack(b, r, 0.005f, 0.8f, 1.4f);
    AddModes(b, 0.005f, {{900, 0.01f, 1.0f}}, 0.3f);
    return b;
}

// ---- Birds ----

Buffer SoundRecipes::BirdChirp(RandomStream& r, int variant) {
    Buffer b(1, variant == 0 ? 0.6f : 0.9f);
    int chirps = variant == 0 ? 3 : 5;
    for (int k = 0; k < chirps; ++k) {
        // Chirps start at least 0.15 s apart and last at most 0.09 s, so they never overlap and
        // each can restart its phase at zero.
        float at = 0.02f + k * (variant == 0 ? 0.15f : 0.16f);
        float low = r.Range(2300.0f, 3000.0f), high = low * r.Range(1.4f, 1.9f);
        float length = r.Range(0.05f, 0.09f);
        double phase = 0.0;
        for (int i = 0; i < FrameOf(length); ++i) {
            float t = TimeOf(i), x = t / length;
            // Variant 0 rises evenly; the other one falls, slowly at first because x is squared.
            // Between 4000 and 2500 Hz, halfway through the fall is still at 3625 Hz.
            float hz = variant == 0 ? low + (high - low) * x : high - (high - low) * x * x;
            // A fast 80 Hz wobble of 5% is heard as a trill-like roughness rather than as vibrato.
            hz *= 1.0f + 0.05f * std::sin(kTwoPi * 80.0f * t);
            b.Add(FrameOf(at) + i, 0, Bump(t, 0.0f, length) * (Sine(phase) + 0.2f * Sine(phase * 2.0)));
            phase += hz * kDt;
        }
    }
    return b;
}

Buffer SoundRecipes::BirdFlying(RandomStream& r, int) {
    constexpr float kLoop = 2.0f, kTail = 0.2f;
    Buffer b(1, kLoop + kTail);
    // Wing beats at six a second: a soft whump and a feathery rustle.
    for (int k = 0; k < 14; ++k) {
        // Twelve beats fill the two-second loop. The last two, at 2.0 and about 2.17 s, lie in the
        // tail and cover the beats at the start.
        float at = k / 6.0f;
        float level = r.Range(0.7f, 1.0f);
        AddBurst(b, r, at, 0.025f, 0.04f, 0.6f * level, Biquad::BandPass(r.Range(350.0f, 500.0f), 1.0f));
        AddBurst(b, r, at + 0.03f, 0.02f, 0.03f, 0.25f * level, Biquad::BandPass(2200, 0.8f));
    }
    b.FoldLoop(kTail);
    return b;
}

// ---- Scares ----

// Unvoiced syllables through moving formants, with sibilants: words almost heard.
Buffer SoundRecipes::Whisper(RandomStream& r, int variant) {
    constexpr float kLoop = 6.0f, kTail = 0.4f;
    // Variant 0 is a loop at constant level; other values give a single 1.6 s whisper that swells
    // over 0.7 s and is cut, the form WhisperStop builds on.
    const bool loop = variant == 0;
    Buffer b(1, loop ? kLoop + kTail : 1.6f);
    Formants formants;
    Biquad sibilant = Biquad::HighPass(4500);
    Wander vowels(r, 0.21f, 29);
    Wander rhythm(r, 0.17f, 37);
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        if (i % 48 == 0) {
            // Maps -1..1 to 0..4.98, so the whole part is at most 4 and the vowel after it is
            // still in the table. The fraction blends the two.
            float v = (vowels.At(t) + 1.0f) * 2.49f;
            int a = static_cast<int>(v);
            formants.Tune(MixVowel(kVowels[a], kVowels[std::min(a + 1, 5)], v - a), 5.0f);
        }
        // The positive half of the wander voices syllables and the negative half is silence. The
        // hiss reads the same curve 1.7 times faster and needs a value below -0.4, so sibilants
        // are rarer and fall out of step with the syllables.
        float syllable = std::max(0.0f, rhythm.At(t));
        float hiss = std::max(0.0f, -rhythm.At(t * 1.7f) - 0.4f);
        float env = loop ? 1.0f : std::min(1.0f, t / 0.7f);
        b.Add(i, 0, env * (syllable * formants.Process(Noise(r)) + 0.5f * hiss * sibilant.Process(Noise(r))));
    }
    if (loop) {
        b.FoldLoop(kTail);
    } else {
        // The whisper that stops: it rises and breaks off.
        b.Fade(0.0f, 0.05f);
    }
    return b;
}

Buffer SoundRecipes::WhisperStop(RandomStream& r, int) {
    // Reuses the cut-off take of Whisper, 1.6 s long, and copies it into a longer buffer. The thud
    // then starts at 1.6 s, exactly where the voice breaks off.
    Buffer b = Whisper(r, 1);
    Buffer out(1, 2.2f);
    for (int i = 0; i < b.Frames(); ++i)
        out.Add(i, 0, b.Get(i, 0));
    AddModes(out, 1.6f, {{58, 0.15f, 1.0f}, {116, 0.06f, 0.4f}}, 0.5f);
    AddBurst(out, r, 1.6f, 0.002f, 0.05f, 0.3f, Biquad::LowPass(600));
    return out;
}

// Decor that shows up: a sudden slam and a rising shriek.
Buffer SoundRecipes::DecorShowUp(RandomStream& r, int) {
    Buffer b(1, 2.0f);
    AddModes(b, 0.0f, {{48, 0.35f, 1.0f}, {96, 0.15f, 0.4f}}, 0.8f);
    AddBurst(b, r, 0.0f, 0.001f, 0.06f, 0.6f, Biquad::LowPass(1500));
    double phase[2] = {};
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        // Climbs from 600 to 1300 Hz in half a second and holds. The second saw runs 6% higher,
        // about a semitone, for a harsh clash at every pitch.
        float hz = 600.0f + 700.0f * std::min(1.0f, t / 0.5f);
        float env = AttackDecay(t, 0.05f, 0.5f);
        b.Add(i, 0, 0.2f * env * (Saw(phase[0]) + Saw(phase[1])));
        phase[0] += hz * kDt;
        phase[1] += hz * 1.06 * kDt;
    }
    return b;
}

// Something scurrying away over sand and boards.
Buffer SoundRecipes::DecorFlee(RandomStream& r, int) {
    Buffer b(1, 1.4f);
    for (int k = 0; k < 14; ++k) {
        float at = 0.05f + k * 0.085f + r.Range(0.0f, 0.02f);
        // Steps fade as the thing moves away, from full level to about 0.19 at the fourteenth.
        float level = 1.0f - k / 16.0f;
        AddBurst(b, r, at, 0.001f, 0.015f, 0.5f * level, Biquad::BandPass(r.Range(600.0f, 1400.0f), 1.5f));
        AddGrains(b, r, at, 0.04f, 6, 0.12f * level, 0.002f, 2000, 5000);
    }
    AddBurst(b, r, 0.0f, 0.3f, 0.3f, 0.15f, Biquad::BandPass(1200, 0.6f));
    return b;
}

namespace {
// Stick-slip friction through wooden resonances: creaks of doors, ropes and swings.
void AddCreak(Buffer& b, RandomStream& r, float at, float length, float lowRate, float highRate, float gain,
              float body) {
    Biquad modes[3] = {Biquad::BandPass(body, 12.0f), Biquad::BandPass(body * 2.2f, 10.0f),
                       Biquad::BandPass(body * 3.9f, 8.0f)};
    // The 11 knots span more than twice the creak, so the rate never wraps back to an earlier
    // value within it.
    Wander rate(r, length / 5.0f, 11);
    double phase = 0.0;
    for (int i = 0; i < FrameOf(length); ++i) {
        float t = TimeOf(i);
        float hz = lowRate + (highRate - lowRate) * (0.5f + 0.5f * rate.At(t));
        double before = phase;
        phase += hz * kDt;
        // Gives a pulse of one frame when the phase passes a whole number, so there are `hz`
        // pulses a second. Each stands for one slip of the wood, and the three resonances ring on
        // it.
        float tick = std::floor(phase) != std::floor(before) ? 1.0f : 0.0f;
        float s = modes[0].Process(tick) + 0.7f * modes[1].Process(tick) + 0.4f * modes[2].Process(tick);
        b.Add(FrameOf(at) + i, 0, gain * Bump(t, 0.0f, length) * s);
    }
}

} // namespace

Buffer SoundRecipes::DecorSwing(RandomStream& r, int) {
    constexpr float kLoop = 3.0f, kTail = 0.2f;
    Buffer b(1, kLoop + kTail);
    // One creak on each swing, back and forth.
    AddCreak(b, r, 0.1f, 1.1f, 25, 45, 1.0f, 520);
    AddCreak(b, r, 1.6f, 1.1f, 20, 38, 0.8f, 470);
    b.FoldLoop(kTail);
    return b;
}

// ---- Interface and level flow ----

namespace {
// Soft struck tones: a marimba-like bar with a bell overtone.
void AddBar(Buffer& b, float at, float note, float gain, float pan) {
    float hz = Midi(note);
    // Higher modes die away much sooner than the base note, so the bright strike turns into a
    // soft, nearly pure tone.
    AddModes(b, at, {{hz, 0.5f, 1.0f}, {hz * 4.0f, 0.08f, 0.25f}, {hz * 9.2f, 0.03f, 0.08f}}, gain, pan);
}

} // namespace

Buffer SoundRecipes::LevelComplete(RandomStream& r, int) {
    Buffer b(2, 2.8f);
    // Up through D minor, then it opens into D major.
    const float rise[4] = {62, 65, 69, 74};
    // Four notes 0.14 s apart move from left to right, with pan going from -0.4 to 0.41.
    for (int k = 0; k < 4; ++k)
        AddBar(b, 0.02f + k * 0.14f, rise[k], 0.35f, -0.4f + 0.27f * k);
    // Note 66 here against 65 in the run above is what turns minor into major. The notes enter 20
    // ms apart, like a strum.
    const float chord[4] = {62, 66, 69, 78};
    for (int k = 0; k < 4; ++k)
        AddBar(b, 0.7f + k * 0.02f, chord[k], 0.3f, k % 2 ? 0.3f : -0.3f);
    AddEcho(b, 0.24f, 0.35f, 0.3f, 3000.0f);
    b.Fade(0.0f, 0.4f);
    return b;
}

Buffer SoundRecipes::UIClick(RandomStream& r, int) {
    Buffer b(1, 0.07f);
    // Decays of 6 and 3 ms keep the click well inside the 70 ms clip.
    AddModes(b, 0.0f, {{2500, 0.006f, 1.0f}, {5100, 0.003f, 0.4f}}, 0.8f);
    AddBurst(b, r, 0.0f, 0.0002f, 0.002f, 0.4f, Biquad::HighPass(3000));
    return b;
}

// The dummy lamp burning: a low, buzzing drone that beats slowly against itself, over the hiss and the odd
// tick of the flame.
Buffer SoundRecipes::LampHum(RandomStream& r, int) {
    constexpr float kLoop = 4.0f, kTail = 0.3f;
    Buffer b(1, kLoop + kTail);
    Biquad buzz = Biquad::LowPass(900), hiss = Biquad::BandPass(3000, 0.7f);
    Wander swell(r, 0.5f, 8);
    // At 55 and 55.75 Hz the two tones beat 0.75 times a second, three beats per loop. They
    // complete 220 and 223 cycles in 4 s, so both close at the fold; new frequencies should keep
    // whole cycles.
    double low = 0.0, beat = 0.0;
    for (int i = 0; i < b.Frames(); ++i) {
        float t = TimeOf(i);
        float drone = 0.5f * Sine(low) + 0.35f * Sine(beat) + 0.18f * buzz.Process(Saw(low * 2.0));
        b.Add(i, 0, drone * (0.8f + 0.15f * swell.At(t)) + 0.05f * hiss.Process(Noise(r)));
        low += 55.0 * kDt;
        beat += 55.75 * kDt;
    }
    for (int k = 0; k < 6; ++k)
        AddBurst(b, r, r.Range(0.0f, kLoop), 0.0005f, 0.006f, 0.25f,
                 Biquad::BandPass(r.Range(1500.0f, 4000.0f), 1.0f));
    b.FoldLoop(kTail);
    return b;
}

// The dummy lamp shot out: glass breaking and the flame dying with a gasp.
Buffer SoundRecipes::LampShot(RandomStream& r, int) {
    Buffer b(1, 1.6f);
    AddBurst(b, r, 0.0f, 0.0003f, 0.01f, 0.9f, Biquad::HighPass(2000));
    for (int k = 0; k < 26; ++k) {
        float hz = r.Range(2500.0f, 7500.0f);
        // As in AddGrains, multiplying two draws puts most shards near the shot, with a few
        // falling as late as 0.35 s.
        float at = 0.005f + 0.35f * r.Value() * r.Value();
        AddModes(b, at, {{hz, 0.03f, 1.0f}, {hz * 1.37f, 0.02f, 0.6f}}, r.Range(0.05f, 0.15f));
    }
    Biquad whoosh;
    for (int i = 0; i < FrameOf(1.1f); ++i) {
        float t = TimeOf(i);
        // Falls from 1200 to 210 Hz over 1.1 s. Frame 0 sets the filter, which has no tuning
        // before this.
        if (i % 32 == 0) whoosh.SetBandPass(1200.0f - 900.0f * t, 1.5f);
        b.Add(FrameOf(0.15f) + i, 0, 0.45f * Bump(t, 0.0f, 1.1f) * whoosh.Process(Noise(r)));
    }
    return b;
}
