#include "content/SoundLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace {
uint64_t Hash(const AudioClip& clip) {
    uint64_t h = 1469598103934665603ULL;
    for (float s : clip.Samples()) {
        uint32_t bits;
        std::memcpy(&bits, &s, sizeof bits);
        h = (h ^ bits) * 1099511628211ULL;
    }
    return h;
}

// Rendering everything takes most of a second: the suite shares one library.
SoundLibrary& Shared() {
    static SoundLibrary library;
    return library;
}

TEST(SoundLibrary, EveryClipIsAudibleFiniteAndInRange) {
    std::set<std::string> names(SoundLibrary::Names().begin(), SoundLibrary::Names().end());
    EXPECT_EQ(names.size(), SoundLibrary::Names().size()) << "names are unique";
    for (const std::string& name : SoundLibrary::Names()) {
        auto clip = Shared().Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), 48000);
        EXPECT_GE(clip->Length(), 0.05f) << name;
        EXPECT_LE(clip->Length(), 30.0f) << name;
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : clip->Samples()) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::fabs(s));
            energy += double(s) * s;
        }
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(peak, 0.5f) << name << " is normalised";
        EXPECT_GT(std::sqrt(energy / clip->Samples().size()), 0.01) << name << " is not near silence";
    }
}

TEST(SoundLibrary, ClipsAreDeterministicAndDistinct) {
    SoundLibrary fresh;
    std::map<uint64_t, std::string> seen;
    for (const std::string& name : SoundLibrary::Names()) {
        uint64_t h = Hash(*Shared().Get(name));
        EXPECT_EQ(h, Hash(*fresh.Get(name))) << name << " renders the same twice";
        auto [it, added] = seen.emplace(h, name);
        EXPECT_TRUE(added) << name << " equals " << it->second;
    }
}

TEST(SoundLibrary, LoopsJoinWithoutAClick) {
    // Music and ambience loops: the step from the last frame to the first is an ordinary step,
    // no bigger than 1.5 times the largest step in the 256 frames on either side of the join.
    for (const char* name : {"MainMenu_1", "MainMenu_2", "WindAmbience", "NightAmbience", "BoneFire",
                             "RadioNotWorking", "Whisper", "BirdFlying", "WickmawWalk", "EnemyChase"}) {
        auto clip = Shared().Get(name);
        const auto& s = clip->Samples();
        int ch = clip->Channels();
        const size_t frames = s.size() / ch;
        for (int c = 0; c < ch; ++c) {
            auto at = [&](size_t frame) { return s[frame * ch + c]; };
            float local = 0.0f;
            for (size_t f = 1; f < 256; ++f) {
                local = std::max(local, std::fabs(at(f) - at(f - 1)));
                local = std::max(local, std::fabs(at(frames - f) - at(frames - f - 1)));
            }
            EXPECT_LE(std::fabs(at(0) - at(frames - 1)), 1.5f * local) << name;
        }
    }
}

TEST(SoundLibrary, GetCachesAndUnknownNamesAreMissing) {
    Log::SetConsoleEnabled(false);
    SoundLibrary library;
    auto a = library.Get("UIClick");
    EXPECT_EQ(a, library.Get("UIClick"));
    EXPECT_EQ(library.Get("NoSuchClip"), nullptr);
    EXPECT_FALSE(SoundLibrary::Has("NoSuchClip"));
    EXPECT_FALSE(library.WriteWav("NoSuchClip", "/tmp/never.wav"));
    Log::SetConsoleEnabled(true);
}

TEST(SoundLibrary, WriteWavWritesSixteenBitPcm) {
    SoundLibrary library;
    auto path = std::filesystem::temp_directory_path() / "wickmaw_uiclick.wav";
    ASSERT_TRUE(library.WriteWav("UIClick", path.string()));
    auto clip = library.Get("UIClick");
    EXPECT_EQ(std::filesystem::file_size(path), 44 + clip->Samples().size() * 2);
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    ASSERT_TRUE(f);
    char header[44];
    ASSERT_EQ(std::fread(header, 1, 44, f), 44u);
    std::fclose(f);
    EXPECT_EQ(std::string(header, 4), "RIFF");
    EXPECT_EQ(std::string(header + 8, 4), "WAVE");
    EXPECT_EQ(header[34], 16) << "bits per sample";
    std::filesystem::remove(path);
}
} // namespace

TEST(SoundLibraryBackground, PreparedClipsMatchTheOnesRenderedInPlace) {
    SoundLibrary prepared;
    prepared.PrepareInBackground({"UIClick", "Whistle", "NoSuchClip"});
    SoundLibrary direct;
    for (const char* name : {"UIClick", "Whistle"}) {
        auto a = prepared.Get(name);
        auto b = direct.Get(name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_EQ(a->Samples(), b->Samples()) << name;
    }
}
