/*
 * Measures what the AudioMixer sends to each ear for a 3D source, with and without an HRTF set,
 * and checks which bytes HrtfSet accepts. The fixture sets up a listener and a source; Ear plays a
 * click from a given place, renders one block and picks out one channel. As the click is a single
 * sample, that channel is in effect the ear's impulse response, which the helpers reduce to
 * spectrum, arrival time and energy. The parser test starts from the installed set and spoils
 * copies of it.
 */
#include "EngineFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HrtfSet.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneObject.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
// Frames rendered by one Fill. LevelDb reads the first 256 samples of a block, so this must not be
// smaller.
constexpr int kFrames = 512;

// Gives an empty vector if the file cannot be opened; the caller checks the size before using the
// bytes.
std::vector<uint8_t> DefaultSetBytes() {
    std::ifstream in(HrtfSet::kDefaultPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A listener at the origin facing +Z, one 3D source playing a single-sample click, and the installed set.
class HeadResponses : public EngineFixture {
protected:
    HeadResponses() {
        LoadAndStep("Audio", [this](Scene& s) {
            camera = &s.CreateObject("Camera");
            camera->AddComponent<AudioListener>();
            source = &s.CreateObject("Speaker").AddComponent<AudioSource>();
        });
        std::string error;
        // A failed load leaves set null, and EXPECT does not stop the test, so the tests of this
        // fixture assert set again before they measure.
        set = HrtfSet::Load(HrtfSet::kDefaultPath, error);
        EXPECT_TRUE(set) << error << " (scripts/setup installs libopenal-data)";
        Mixer().SetHrtf(set);
        std::vector<float> click(4800, 0.0f);
        click[0] = 1.0f;
        source->SetClip(AudioClip::Create("click", 1, std::move(click)));
        source->SetSpatialBlend(1.0f);
        // The sources stand 3 units away, inside this minimum distance, so distance does not
        // weaken them and an energy near 1 can be expected.
        source->SetMinDistance(10.0f);
    }
    AudioMixer& Mixer() { return engine.Subsystems().Get<AudioMixer>(); }

    // The two ears' signals, left then right, of the click played afresh from `at`.
    std::vector<float> Ear(Vector3 at, int ear) {
        // The order matters: Stop and Play restart the click from its first sample, and Sync comes
        // after the move so that Fill renders the new position.
        source->Stop();
        source->GetTransform().SetPosition(at);
        source->Play();
        Mixer().Sync();
        std::vector<float> out(static_cast<size_t>(kFrames) * 2);
        Mixer().Fill(out.data(), kFrames);
        std::vector<float> one(kFrames);
        // The output is interleaved, with the left ear at 2 * i and the right at 2 * i + 1. For
        // example, ear 1 of frame 3 is element 7.
        for (int i = 0; i < kFrames; ++i) one[static_cast<size_t>(i)] = out[static_cast<size_t>(2 * i + ear)];
        return one;
    }

    std::shared_ptr<const HrtfSet> set;
    SceneObject* camera = nullptr;
    AudioSource* source = nullptr;
};

// Magnitude in dB of bin `k` of the first 256 samples.
float LevelDb(const std::vector<float>& x, int k) {
    // One bin of a Fourier transform, summed directly. At 48 kHz bins lie 48000 / 256 = 187.5 Hz
    // apart, so k = 8 is 1500 Hz. The input needs at least 256 samples.
    constexpr int n = 256;
    double re = 0.0, im = 0.0;
    for (int i = 0; i < n; ++i) {
        const double phase = 2.0 * M_PI * k * i / n;
        re += x[static_cast<size_t>(i)] * std::cos(phase);
        im -= x[static_cast<size_t>(i)] * std::sin(phase);
    }
    // The sum is a squared magnitude, hence the factor 10 and not 20. The small constant keeps the
    // logarithm finite: silence gives -120 dB.
    return static_cast<float>(10.0 * std::log10(re * re + im * im + 1e-12));
}

// Mean difference in dB over 1.5 to 16 kHz (bins of 187.5 Hz).
float SpectralDistance(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0.0f;
    int bins = 0;
    for (int k = 8; k <= 85; ++k, ++bins) sum += std::fabs(LevelDb(a, k) - LevelDb(b, k));
    return sum / static_cast<float>(bins);
}

// Index of the first sample that reaches a fifth of the peak, so weak ripple ahead of the main
// arrival is passed over. With a peak of 0.5 the threshold is 0.1. Silence gives 0, as a threshold
// of 0 is met at once; an empty input gives -1.
int Onset(const std::vector<float>& x) {
    float peak = 0.0f;
    for (float s : x) peak = std::max(peak, std::fabs(s));
    for (size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i]) >= 0.2f * peak) return static_cast<int>(i);
    return -1;
}

float Energy(const std::vector<float>& x) {
    float e = 0.0f;
    for (float s : x) e += s * s;
    return e;
}
} // namespace

TEST_F(HeadResponses, AClickAheadAndTheSameClickBehindReachTheEarsWithSpectraApart) {
    ASSERT_TRUE(set);
    const auto aheadLeft = Ear({0.0f, 0.0f, 3.0f}, 0);
    const auto behindLeft = Ear({0.0f, 0.0f, -3.0f}, 0);
    const auto aheadRight = Ear({0.0f, 0.0f, 3.0f}, 1);
    EXPECT_GT(SpectralDistance(aheadLeft, behindLeft), 3.0f);
    EXPECT_LT(SpectralDistance(aheadLeft, aheadRight), 0.5f) << "straight ahead both ears hear the same";
    EXPECT_NEAR(Energy(aheadLeft), 1.0f, 0.05f) << "ahead reaches each ear at unit energy";

    // Without a set the mixer only pans. Ahead and behind both lie midway between the ears, so the
    // two responses must be nearly equal.
    Mixer().SetHrtf(nullptr);
    EXPECT_LT(SpectralDistance(Ear({0.0f, 0.0f, 3.0f}, 0), Ear({0.0f, 0.0f, -3.0f}, 0)), 0.01f)
        << "panning alone cannot tell them apart";
}

TEST_F(HeadResponses, AClickFromTheLeftArrivesEarlierAndLouderAtTheLeftEar) {
    ASSERT_TRUE(set);
    const Vector3 left{-3.0f, 0.0f, 0.0f};
    const auto l = Ear(left, 0);
    const auto r = Ear(left, 1);
    // Across a head some 0.6 ms: more than 20 samples at 48 kHz.
    EXPECT_GE(Onset(r) - Onset(l), 20) << "left " << Onset(l) << ", right " << Onset(r);
    // Four times the energy is a difference of about 6 dB.
    EXPECT_GT(Energy(l), 4.0f * Energy(r));

    // Turning the listener to face the sound brings both ears together.
    source->GetTransform().SetPosition(left);
    // A turn of -90 degrees about the vertical axis takes the facing direction from +Z to -X,
    // where the source is.
    camera->GetTransform().SetRotation(Quaternion::Euler(0.0f, -90.0f, 0.0f));
    EXPECT_LE(std::abs(Onset(Ear(left, 0)) - Onset(Ear(left, 1))), 1);
}

TEST_F(HeadResponses, AMovingSourceCrossfadesWithoutAJump) {
    ASSERT_TRUE(set);
    std::vector<float> tone(48000);
    // 440 Hz fits 440 whole cycles into the 48000 samples, so the loop's end joins its start
    // without a step of its own.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(2.0f * Mathf::kPi * 440.0f * i / 48000.0f);
    source->SetClip(AudioClip::Create("tone", 1, std::move(tone)));
    source->SetLoop(true);
    source->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    source->Play();
    // Room for two stereo blocks. The second is written directly behind the first, so the search
    // below also covers the join, where the source changes sides.
    std::vector<float> out(static_cast<size_t>(kFrames) * 2 * 2);
    Mixer().Sync();
    Mixer().Fill(out.data(), kFrames);
    source->GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
    Mixer().Sync();
    Mixer().Fill(out.data() + kFrames * 2, kFrames);
    // A 440 Hz tone at 0.3 moves at most 0.3 * 2 pi * 440 / 48000 a sample, some tenfold through the
    // ear's gain; a hard switch from one side to the other jumps far more.
    float largestStep = 0.0f;
    // Two elements back is the same ear's previous frame; the neighbouring element belongs to the
    // other ear.
    for (size_t i = 2; i < out.size(); ++i) largestStep = std::max(largestStep, std::fabs(out[i] - out[i - 2]));
    EXPECT_LT(largestStep, 0.25f);
}

TEST(HrtfSetParse, RefusesWhatIsNoUsableSetAndSaysWhy) {
    const std::vector<uint8_t> real = DefaultSetBytes();
    ASSERT_GT(real.size(), 1000u) << HrtfSet::kDefaultPath << " (scripts/setup installs libopenal-data)";
    std::string error;
    ASSERT_TRUE(HrtfSet::Parse(real, error)) << error;

    // This copy and the next each differ from the accepted bytes in a single place, so a refusal
    // can be put down to that byte.
    std::vector<uint8_t> stereo = real;
    stereo[13] = 1;
    std::vector<uint8_t> badDelay = real;
    badDelay.back() = 200;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"another format", std::vector<uint8_t>(real.size(), 'x')},
        {"cut short", std::vector<uint8_t>(real.begin(), real.begin() + static_cast<long>(real.size() / 2))},
        {"header only", std::vector<uint8_t>(real.begin(), real.begin() + 16)},
        {"two-ear layout", stereo},
        {"a delay past the limit", badDelay},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a message left by the one before cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(HrtfSet::Parse(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_FALSE(HrtfSet::Load("/nonexistent/set.mhr", error));
    EXPECT_NE(error.find("/nonexistent/set.mhr"), std::string::npos);
}
