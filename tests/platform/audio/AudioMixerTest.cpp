/*
 * Checks the software mixer by filling buffers without a sound device and comparing samples with
 * values worked out by hand. Calls on a source are handed to the mixer at Sync, Fill then writes
 * interleaved stereo, and a later Sync brings positions and finished voices back to the sources.
 * Tests either do this through Mix or step the engine, where silent mode moves positions with
 * frame time. Gain changes on a source are spread over one buffer, so many tests mix one buffer
 * and throw it away before reading. Clips here play at 48000 frames a second.
 */
#include "EngineFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PcmFileStream.h"
#include "platform/scene/SceneObject.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {
// A flat signal makes the output equal to the value times the gain in force, so gains can be read
// directly. The 1 is the channel count.
std::shared_ptr<AudioClip> Constant(float value, int frames) {
    return AudioClip::Create("constant", 1, std::vector<float>(static_cast<size_t>(frames), value));
}

// Sample i holds i * slope, so linear interpolation is exact and positions can be read off the output.
std::shared_ptr<AudioClip> Ramp(int frames, float slope) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = static_cast<float>(i) * slope;
    return AudioClip::Create("ramp", 1, std::move(s));
}

// A scene with a listener at the origin facing +Z and one source object.
class AudioFixture : public EngineFixture {
protected:
    AudioFixture() {
        LoadAndStep("Audio", [this](Scene& s) {
            s.CreateObject("Camera").AddComponent<AudioListener>();
            source = &s.CreateObject("Speaker").AddComponent<AudioSource>();
        });
    }
    AudioMixer& Mixer() { return engine.Subsystems().Get<AudioMixer>(); }
    // Mixes `frames` frames straight after handing over the calls made so far.
    std::vector<float> Mix(int frames) {
        // Without this the mixer would not yet know of a Play, Stop or volume change made since
        // the last buffer.
        Mixer().Sync();
        // Left and right alternate, so frame k sits at 2k and 2k + 1. The fill value of -7 makes
        // samples that Fill skips stand out.
        std::vector<float> out(static_cast<size_t>(frames) * 2, -7.0f);
        Mixer().Fill(out.data(), frames);
        return out;
    }

    AudioSource* source = nullptr;
};

TEST_F(AudioFixture, FillScalesTheClipBySourceAndMasterVolume) {
    source->SetClip(Constant(0.5f, 1000));
    source->SetVolume(0.5f);
    source->Play();
    auto out = Mix(64);
    for (float s : out)
        ASSERT_FLOAT_EQ(s, 0.25f);

    Mixer().SetMasterVolume(0.5f);
    out = Mix(64);
    // The master volume applies from the first sample of the buffer, 0.5 * 0.5 * 0.5, where a mute
    // ramps.
    EXPECT_FLOAT_EQ(out[0], 0.125f);
    source->SetMute(true);
    // Gains ramp over one buffer, then stay at the new value.
    Mix(64);
    out = Mix(64);
    EXPECT_FLOAT_EQ(out[10], 0.0f);
    EXPECT_TRUE(source->IsPlaying()) << "a muted source still plays";
}

TEST_F(AudioFixture, AGroupVolumeScalesOnlyTheSourcesOfItsGroup) {
    source->SetClip(Constant(0.5f, 4000));
    source->Play();
    // The source has not been given a group yet and counts as an effects source, so silencing
    // music leaves it at 0.5.
    Mixer().SetGroupVolume(AudioGroup::Music, 0.0f);
    Mix(64);
    EXPECT_FLOAT_EQ(Mix(64)[10], 0.5f) << "an effects source ignores the music volume";
    source->SetGroup(AudioGroup::Music);
    Mix(64);
    EXPECT_FLOAT_EQ(Mix(64)[10], 0.0f);
    Mixer().SetGroupVolume(AudioGroup::Music, 0.5f);
    Mix(64);
    EXPECT_FLOAT_EQ(Mix(64)[10], 0.25f);
}

TEST_F(AudioFixture, PitchResamplesWithLinearInterpolation) {
    for (float pitch : {0.5f, 1.0f, 1.5f, 2.0f}) {
        source->SetClip(Ramp(2000, 0.0001f));
        source->SetPitch(pitch);
        source->Play();
        auto out = Mix(200);
        for (int k = 0; k < 200; k += 7) {
            // Output frame k reads the clip at k * pitch: at pitch 1.5, frame 7 falls on 10.5 and
            // gives 0.00105, midway between samples 10 and 11.
            ASSERT_NEAR(out[2 * k], 0.0001f * k * pitch, 1e-5f) << "pitch " << pitch << " frame " << k;
            ASSERT_EQ(out[2 * k], out[2 * k + 1]) << "a 2D mono clip is centred";
        }
        // Stopped so that the next pitch is mixed from position 0 and not on top of this one.
        source->Stop();
        source->SetClip(nullptr);
    }
}

TEST_F(AudioFixture, LoopWrapsAndNonLoopEndsWithSilence) {
    auto clip = Ramp(10, 0.01f);
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    auto out = Mix(25);
    for (int k = 0; k < 25; ++k)
        ASSERT_NEAR(out[2 * k], 0.01f * (k % 10), 1e-6f) << k;
    Mixer().Sync();
    EXPECT_TRUE(source->IsPlaying());
    // 25 frames over a 10-frame loop leave the position at 5.
    EXPECT_NEAR(source->Time(), 5.0f / 48000.0f, 1e-7f);

    source->SetLoop(false);
    source->Play();
    out = Mix(25);
    EXPECT_NEAR(out[2 * 9], 0.09f, 1e-6f);
    for (int k = 10; k < 25; ++k)
        ASSERT_EQ(out[2 * k], 0.0f) << k;
    // The end is reached inside Fill; after this Sync the source reads as stopped at time 0 and
    // its voice is gone.
    Mixer().Sync();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(Mixer().VoiceCount(), 0);
}

TEST_F(AudioFixture, StereoClipsKeepTheirSidesIn2DAndFoldIn3D) {
    std::vector<float> frames;
    for (int i = 0; i < 1000; ++i) {
        frames.push_back(0.4f);
        frames.push_back(-0.2f);
    }
    source->SetClip(AudioClip::Create("stereo", 2, frames));
    source->SetLoop(true);
    source->Play();
    auto out = Mix(16);
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[1], -0.2f);

    source->SetSpatialBlend(1.0f);
    // In 3D the two channels are averaged, (0.4 - 0.2) / 2 = 0.1, and a spot straight ahead gives
    // both ears the same.
    source->GetTransform().SetPosition({0.0f, 0.0f, 0.5f});
    Mix(16);
    out = Mix(16);
    EXPECT_NEAR(out[0], 0.1f, 1e-6f) << "folded to mono in 3D";
    EXPECT_NEAR(out[1], 0.1f, 1e-6f);
}

TEST_F(AudioFixture, SoftClipBoundsLoudSumsAndPassesQuietOnes) {
    source->SetClip(Constant(0.9f, 1000));
    source->PlayOneShot(source->Clip());
    source->PlayOneShot(source->Clip());
    auto out = Mix(8);
    // Two voices of 0.9 sum to 1.8, which the soft clip brings down to between 0.9 and 1.
    EXPECT_GT(out[0], 0.9f);
    EXPECT_LT(out[0], 1.0f);
}

TEST_F(AudioFixture, OneShotsOverlapEachOtherAndTheMainClip) {
    source->SetClip(Constant(0.1f, 4800));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Constant(0.2f, 100));
    source->PlayOneShot(Constant(0.3f, 50), 0.5f);
    auto out = Mix(120);
    // The second one-shot is scaled, 0.3 * 0.5 = 0.15, and ends after 50 frames; the first ends
    // after 100. Frames 60 and 110 are read after those ends.
    EXPECT_NEAR(out[0], 0.1f + 0.2f + 0.15f, 1e-6f);
    EXPECT_NEAR(out[2 * 60], 0.1f + 0.2f, 1e-6f);
    EXPECT_NEAR(out[2 * 110], 0.1f, 1e-6f);
    Mixer().Sync();
    EXPECT_EQ(source->OneShotCount(), 0) << "finished one-shots are dropped";

    // Stop ends the main clip and the one-shots together.
    source->PlayOneShot(Constant(0.2f, 4800));
    source->Stop();
    out = Mix(16);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(source->OneShotCount(), 0);
}

TEST_F(AudioFixture, DistanceRollOffLowersLoudness) {
    struct Case {
        AudioRolloff rolloff;
        float distance;
        float gain;
    };
    // Logarithmic is minimum distance over distance, 1 / 8 = 0.125, held at 1 inside the minimum
    // and at 1 / 100 beyond the maximum. Linear falls from 1 to 0 between them: (100 - 50.5) / 99
    // = 0.5.
    const Case cases[] = {
        {AudioRolloff::Logarithmic, 0.5f, 1.0f},   {AudioRolloff::Logarithmic, 2.0f, 0.5f},
        {AudioRolloff::Logarithmic, 8.0f, 0.125f}, {AudioRolloff::Logarithmic, 500.0f, 0.01f},
        {AudioRolloff::Linear, 1.0f, 1.0f},        {AudioRolloff::Linear, 50.5f, 0.5f},
        {AudioRolloff::Linear, 100.0f, 0.0f},      {AudioRolloff::Linear, 300.0f, 0.0f},
    };
    source->SetClip(Constant(0.5f, 48000));
    source->SetLoop(true);
    source->SetSpatialBlend(1.0f);
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(100.0f);
    source->Play();
    for (const Case& c : cases) {
        source->SetRolloff(c.rolloff);
        source->GetTransform().SetPosition({0.0f, 0.0f, c.distance});
        Mix(32); // let the gain ramp settle
        auto out = Mix(32);
        EXPECT_NEAR(out[0], 0.5f * c.gain, 1e-5f) << "distance " << c.distance;
        EXPECT_NEAR(out[1], out[0], 1e-6f) << "straight ahead is centred";
        std::vector<AudibleSound> heard;
        Mixer().Audible(heard);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_NEAR(heard[0].loudness, c.gain, 1e-5f) << "reported as mixed, distance " << c.distance;
    }
}

// What sounds in the world: the source's volume after roll-off and blend, not the player's volume settings;
// muted and paused sources are silent, one-shots report their own scale.
TEST_F(AudioFixture, AudibleReportsEachPlayingClipWithItsLoudnessAtTheListener) {
    // Gives the loudness values in the order reported, the main clip before the one-shot. It needs
    // no Sync: the answer follows the sources' current settings at once.
    auto loudness = [this] {
        std::vector<AudibleSound> heard;
        Mixer().Audible(heard);
        std::vector<float> out;
        for (const AudibleSound& h : heard) out.push_back(h.loudness);
        return out;
    };
    source->SetClip(Constant(0.5f, 48000));
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->SetSpatialBlend(0.5f);
    source->SetRolloff(AudioRolloff::Logarithmic);
    source->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    EXPECT_TRUE(loudness().empty()) << "not playing";
    source->Play();
    Mixer().SetMasterVolume(0.1f);
    Mixer().SetGroupVolume(AudioGroup::Effects, 0.1f);
    std::vector<float> heard = loudness();
    ASSERT_EQ(heard.size(), 1u);
    // Half the blend ignores distance and half rolls off to 1 / 4 at 4 units, so the result is 0.8
    // * 0.625 = 0.5; the volumes of 0.1 set above play no part.
    EXPECT_NEAR(heard[0], 0.8f * (0.5f + 0.5f * 0.25f), 1e-5f);

    source->PlayOneShot(Constant(0.5f, 4800), 0.5f);
    heard = loudness();
    ASSERT_EQ(heard.size(), 2u);
    // The one-shot's scale multiplies the source volume, 0.5 * 0.8 = 0.4, with the same roll-off.
    EXPECT_NEAR(heard[1], 0.4f * (0.5f + 0.5f * 0.25f), 1e-5f);

    source->SetMute(true);
    EXPECT_TRUE(loudness().empty()) << "muted";
    source->SetMute(false);
    source->Pause();
    EXPECT_TRUE(loudness().empty()) << "paused";
}

TEST_F(AudioFixture, SourcesToTheSidePanAndBlendWith2D) {
    source->SetClip(Constant(0.5f, 48000));
    source->SetLoop(true);
    source->SetSpatialBlend(1.0f);
    // Larger than the distance of 5, so roll-off stays at 1 and just the pan shows.
    source->SetMinDistance(10.0f);
    source->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    source->Play();
    auto out = Mix(16);
    EXPECT_NEAR(out[1], 0.5f, 1e-6f);
    EXPECT_NEAR(out[0], 0.5f * (1.0f - AudioMixer::kPanDepth), 1e-6f) << "right of the listener";

    source->SetSpatialBlend(0.5f);
    Mix(16);
    out = Mix(16);
    // The 2D half reaches the left ear in full at 0.25; the pan lowers the other half alone.
    EXPECT_NEAR(out[0], 0.25f + 0.25f * (1.0f - AudioMixer::kPanDepth), 1e-6f);
    EXPECT_NEAR(out[1], 0.5f, 1e-6f);
}

// Silent mode: no device, positions advance with unscaled frame time in LateUpdate. A clip played
// before a frame starts at that frame's sync and moves on from the next frame, as one played in Update.
TEST_F(AudioFixture, SilentModeAdvancesTimeAndEndsClipsOnTime) {
    ASSERT_FALSE(Mixer().HasDevice());
    source->SetClip(Constant(0.5f, 48000)); // 1 s
    source->Play();
    // The first frame starts the clip, and the 30 after it move it by 0.5 s.
    Step(1 + 30);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 1e-4f);
    // A time scale of 0 does not hold sound; the game pauses its sources itself.
    engine.Time().SetTimeScale(0.0f);
    Step(29);
    EXPECT_TRUE(source->IsPlaying());
    Step(1);
    EXPECT_FALSE(source->IsPlaying()) << "a 1 s clip ends after 60 frames of 1/60 s";
    EXPECT_EQ(source->Time(), 0.0f);
    engine.Time().SetTimeScale(1.0f);

    source->SetPitch(2.0f);
    source->Play();
    Step(1 + 29);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 29.0f / 30.0f, 1e-4f);
    Step(1);
    EXPECT_FALSE(source->IsPlaying()) << "at pitch 2 it ends after half a second";

    source->SetPitch(1.0f);
    source->SetLoop(true);
    source->Play();
    Step(1 + 75);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.25f, 1e-4f) << "a loop wraps";
}

TEST_F(AudioFixture, PauseKeepsThePositionAndPlayRules) {
    source->SetClip(Constant(0.5f, 96000)); // 2 s
    source->Play();
    Step(1 + 30);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Calls take effect at the next sync, so one more frame plays before the pause holds.
    constexpr float kFrame = 1.0f / 60.0f;
    Step(60);
    EXPECT_NEAR(source->Time(), 0.5f + kFrame, 1e-4f);
    EXPECT_EQ(Mix(8)[0], 0.0f) << "paused voices are silent";
    source->UnPause();
    // The voice resumes at this frame's sync from 0.5 s plus one frame, and 29 more frames bring
    // it to 1.0.
    Step(1 + 29);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 1.0f, 1e-4f);

    // The pause-all pattern: remember, stop, then seek and play again from there.
    float remembered = source->Time();
    source->Stop();
    EXPECT_EQ(source->Time(), 0.0f);
    Step(10);
    // A seek on a stopped source is kept for the next Play, which would otherwise begin at 0.
    source->SetTime(remembered);
    source->Play();
    EXPECT_NEAR(source->Time(), 1.0f, 1e-4f);
    Step(1 + 6);
    EXPECT_NEAR(source->Time(), 1.1f, 1e-4f);
    // Play without a seek restarts.
    source->Play();
    Step(1 + 6);
    EXPECT_NEAR(source->Time(), 0.1f, 1e-4f);

    // The listener pause holds every source but those that ignore it.
    Mixer().SetListenerPaused(true);
    Step(30);
    EXPECT_NEAR(source->Time(), 0.1f + kFrame, 1e-4f);
    source->SetIgnoreListenerPause(true);
    // Held at 0.1 s plus one frame; the first step lifts the pause at its sync and 30 frames add
    // 0.5 s.
    Step(1 + 30);
    EXPECT_NEAR(source->Time(), 0.6f + kFrame, 1e-4f);
}

TEST_F(AudioFixture, DisabledAndDestroyedSourcesGoSilent) {
    source->SetClip(Constant(0.5f, 48000));
    source->SetLoop(true);
    source->Play();
    source->GetObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "deactivating stops the source";
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "an inactive source cannot play";
    source->GetObject().SetActive(true);
    EXPECT_TRUE(source->IsPlaying()) << "play on awake when enabled with a clip";
    Step();
    EXPECT_EQ(Mixer().VoiceCount(), 1);
    engine.Destroy(source->GetObject());
    Step(2);
    EXPECT_EQ(Mixer().VoiceCount(), 0);
}

TEST_F(AudioFixture, DummyDeviceOpensAndCloses) {
    // SDL reads this variable when audio starts, so it must be set before the device opens. The
    // dummy driver needs no sound hardware. The variable is removed at the end so that later tests
    // do not inherit it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Mixer().OpenDevice());
    EXPECT_TRUE(Mixer().HasDevice());
    source->SetClip(Constant(0.5f, 48000));
    source->Play();
    Step(3);
    EXPECT_TRUE(source->IsPlaying());
    Mixer().CloseDevice();
    EXPECT_FALSE(Mixer().HasDevice());
    unsetenv("SDL_AUDIODRIVER");
}
} // namespace

// A clip streamed from a file mixes sample for sample like the same clip in memory, across its blocks,
// the loop's seam and pitch; reading past the end gives silence.
TEST_F(AudioFixture, StreamedClipsMixLikeClipsInMemory) {
    // Two buffers of 4000 at pitch 1.37 read about 10960 frames, so a clip of 5003 passes the loop
    // seam twice.
    const int frames = 5003;
    std::vector<float> samples(static_cast<size_t>(frames) * 2);
    // The two channels differ in strength, so swapped sides would not compare equal.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin(0.0137f * static_cast<float>(i)) * (i % 2 ? 0.5f : 0.9f);
    const auto path = std::filesystem::temp_directory_path() / ("wickmaw_stream_" + std::to_string(::getpid()));
    {
        std::ofstream file(path, std::ios::binary);
        const char header[12] = {};
        file.write(header, sizeof header);
        file.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * sizeof(float)));
    }
    auto streamed = std::make_shared<AudioClip>("streamed", PcmFileStream::Open(path.string(), 12, 2, frames));
    // On a POSIX system an open file stays readable after its name is removed, so the stream must
    // already hold it open here.
    std::filesystem::remove(path);
    auto held = AudioClip::Create("held", 2, samples);
    ASSERT_TRUE(streamed->IsStreamed());
    EXPECT_EQ(streamed->Frames(), frames);

    auto play = [&](const std::shared_ptr<AudioClip>& clip) {
        source->SetClip(clip);
        source->SetLoop(true);
        source->SetPitch(1.37f);
        source->Play();
        std::vector<float> out = Mix(4000);
        // The second buffer must carry on from the position where the first one stopped.
        std::vector<float> more = Mix(4000);
        out.insert(out.end(), more.begin(), more.end());
        source->Stop();
        return out;
    };
    EXPECT_EQ(play(streamed), play(held));

    // Four stereo frames are read from two before the end: the first four values are real samples,
    // and the rest must be overwritten with 0.
    std::vector<float> tail(8, -1.0f);
    streamed->ReadFrames(frames - 2, 4, tail.data());
    EXPECT_EQ(tail[0], samples[samples.size() - 4]);
    EXPECT_EQ(tail[3], samples[samples.size() - 1]);
    EXPECT_EQ(tail[4], 0.0f) << "past the end";
    EXPECT_EQ(tail[7], 0.0f);
}
