/*
 * Times the audio mixer and the sound library without opening a scene from the game. The two mixer
 * benchmarks register a small scene of looping sources that share one generated clip, load it and
 * step the engine once before fetching the mixer. One then times filling an output buffer from a
 * voice list synced beforehand, the other times the sync itself. The last benchmark needs no
 * engine and builds a sound library from the clip recipes.
 */
#include "content/SoundLibrary.h"
#include "level/ClipTable.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/StandardSubsystems.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {
std::shared_ptr<AudioClip> Tone(int channels) {
    // The sample count grows with the channels, so mono and stereo clips both last 96000 frames
    // and loop equally often.
    std::vector<float> s(static_cast<size_t>(96000 * channels));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.1f * std::sin(0.01f * static_cast<float>(i));
    return AudioClip::Create("tone", channels, std::move(s));
}

// The mixer's cost per playing voice: one device buffer (512 frames) with `n` looping voices at
// uneven pitches, 3D around the listener; arg 1 picks mono or stereo clips, arg 2 a room reverb on (1)
// or off (0), arg 3 head responses (1) or panning (0).
void BM_MixerFill(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    AddStandardSubsystems(engine);
    int n = static_cast<int>(state.range(0));
    auto clip = Tone(static_cast<int>(state.range(1)));
    // The builder holds n and clip by reference, so it must run while these locals live, as it
    // does in the load below.
    engine.Scenes().Register("Bench", [&](Scene& s) {
        s.CreateObject("Camera").AddComponent<AudioListener>();
        for (int i = 0; i < n; ++i) {
            auto& source = s.CreateObject("Source").AddComponent<AudioSource>();
            source.SetClip(clip);
            // Without looping, a clip read at one frame per output frame would end after about 188
            // fills, and later iterations would mix fewer voices.
            source.SetLoop(true);
            // Pitches run from 0.80 to 1.19 and repeat from the 41st voice on.
            source.SetPitch(0.8f + 0.01f * static_cast<float>(i % 40));
            source.SetSpatialBlend(1.0f);
            source.GetTransform().SetPosition(
                {static_cast<float>(i % 7) - 3.0f, 0.0f, static_cast<float>(i % 5)});
        }
    });
    engine.Scenes().LoadScene("Bench");
    engine.Step();
    auto& mixer = engine.Subsystems().Get<AudioMixer>();
    // Arg 2 becomes a reverb level of 0 or 0.5.
    mixer.SetRoomReverb(static_cast<float>(state.range(2)) * 0.5f);
    mixer.SetHrtfEnabled(state.range(3) != 0);
    mixer.Sync();
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer.Fill(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    // The inverted rate is time divided by iterations times n: a fill taking 64 us with 32 voices
    // reports 2 us per voice.
    state.counters["per_voice"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["voices"] = mixer.VoiceCount();
}
BENCHMARK(BM_MixerFill)
    ->ArgsProduct({{1, 8, 32, 128}, {1, 2}, {0, 1}, {0, 1}})
    ->ArgNames({"voices", "channels", "room", "hrtf"})
    ->Unit(benchmark::kMicrosecond);

// The frame sync with `n` playing sources: read back, rebuild the voice list, merge.
void BM_MixerSync(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    AddStandardSubsystems(engine);
    int n = static_cast<int>(state.range(0));
    auto clip = Tone(1);
    engine.Scenes().Register("Bench", [&](Scene& s) {
        s.CreateObject("Camera").AddComponent<AudioListener>();
        for (int i = 0; i < n; ++i) {
            auto& source = s.CreateObject("Source").AddComponent<AudioSource>();
            source.SetClip(clip);
            source.SetLoop(true);
            source.SetSpatialBlend(1.0f);
        }
    });
    engine.Scenes().LoadScene("Bench");
    engine.Step();
    auto& mixer = engine.Subsystems().Get<AudioMixer>();
    for (auto _ : state)
        mixer.Sync();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MixerSync)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

// Rendering every clip of the sound library once (what a cold start that preloads would pay).
void BM_SoundLibraryRenderAll(benchmark::State& state) {
    for (auto _ : state) {
        // Constructed inside the timed loop, so each iteration starts with a new library and its
        // construction and destruction count too.
        SoundLibrary library(ClipTable::Recipes());
        library.Preload();
        benchmark::DoNotOptimize(library.Get("UIClick").get());
    }
}
BENCHMARK(BM_SoundLibraryRenderAll)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
