#include "content/SoundLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Two clips of the game's own recipes are enough to exercise the library.
std::vector<SoundRecipes::Recipe> TwoRecipes() {
    return {{"UIClick", 2001, 0, SoundRecipes::UIClick}, {"Whistle", 1301, 0, SoundRecipes::Whistle}};
}

TEST(SoundLibrary, GetCachesAndUnknownNamesAreMissing) {
    Log::SetConsoleEnabled(false);
    SoundLibrary library(TwoRecipes());
    auto a = library.Get("UIClick");
    EXPECT_EQ(a, library.Get("UIClick"));
    EXPECT_EQ(library.Get("NoSuchClip"), nullptr);
    EXPECT_FALSE(library.Has("NoSuchClip"));
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"UIClick", "Whistle"})) << "in recipe order";
    EXPECT_FALSE(library.WriteWav("NoSuchClip", "/tmp/never.wav"));
    Log::SetConsoleEnabled(true);
}

TEST(SoundLibrary, WriteWavWritesSixteenBitPcm) {
    SoundLibrary library(TwoRecipes());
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
    SoundLibrary prepared(TwoRecipes());
    prepared.PrepareInBackground({"UIClick", "Whistle", "NoSuchClip"});
    SoundLibrary direct(TwoRecipes());
    for (const char* name : {"UIClick", "Whistle"}) {
        auto a = prepared.Get(name);
        auto b = direct.Get(name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_EQ(a->Samples(), b->Samples()) << name;
    }
}
