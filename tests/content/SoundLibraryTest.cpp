/*
 * Checks that sound clips are rendered from recipes, shared, prepared on worker threads and kept
 * in a cache folder with the same samples every way. The tests on real recipes mostly compare one
 * library with another that has no cache. The others use Counted, which counts its renders in
 * global atomics and can be held at a gate, so that a test decides when workers go on. Workers may
 * outlive their library, so SoundCacheFolder opens the gate and waits for them after each test
 * before it removes the folder.
 */
#include "content/SoundCache.h"
#include "content/SoundLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {
// Every frame of a clip, read as the mixer reads it, whether it is held or plays from its file.
std::vector<float> FramesOf(const std::shared_ptr<AudioClip>& clip) {
    // ReadFrames takes a count of frames, but the buffer needs one float per frame and channel:
    // 100 stereo frames fill 200 floats.
    std::vector<float> samples(static_cast<size_t>(clip->Frames()) * clip->Channels());
    clip->ReadFrames(0, clip->Frames(), samples.data());
    return samples;
}

// Two clips of the game's own recipes are enough to exercise the library.
std::vector<SoundRecipes::Recipe> TwoRecipes() {
    return {{"UIClick", 2001, 0, SoundRecipes::UIClick}, {"Whistle", 1301, 0, SoundRecipes::Whistle}};
}

TEST(SoundLibrary, GetCachesAndUnknownNamesAreMissing) {
    Log::SetConsoleEnabled(false);
    SoundLibrary library(TwoRecipes());
    auto a = library.Get("UIClick");
    // Compares pointers, not samples: a second Get must hand out the very same clip.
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
    // A plain PCM WAV file has a 44-byte header, followed by two bytes for each 16-bit sample.
    EXPECT_EQ(std::filesystem::file_size(path), 44 + clip->Samples().size() * 2);
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    ASSERT_TRUE(f);
    char header[44];
    ASSERT_EQ(std::fread(header, 1, 44, f), 44u);
    std::fclose(f);
    EXPECT_EQ(std::string(header, 4), "RIFF");
    EXPECT_EQ(std::string(header + 8, 4), "WAVE");
    // Bytes 34 and 35 hold this number in little-endian order, and 16 fits in the first of them.
    EXPECT_EQ(header[34], 16) << "bits per sample";
    std::filesystem::remove(path);
}
} // namespace

TEST(SoundLibraryBackground, PreparedClipsMatchTheOnesRenderedInPlace) {
    SoundLibrary prepared(TwoRecipes());
    // The unknown name is there to show that it does not keep the other two from being prepared.
    prepared.PrepareInBackground({"UIClick", "Whistle", "NoSuchClip"});
    SoundLibrary direct(TwoRecipes());
    for (const char* name : {"UIClick", "Whistle"}) {
        auto a = prepared.Get(name);
        auto b = direct.Get(name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_EQ(a->Samples(), b->Samples()) << name;
    }
}

namespace {
// A clip family that counts its renders and can hold them at a gate.
std::atomic<int> g_started{0}, g_finished{0};
std::atomic<bool> g_gateOpen{true};
SynthBuffer Counted(RandomStream&, int variant) {
    // Counted before the gate, so a render held there has started but not finished. The difference
    // between the two counters is the number of renders in progress.
    ++g_started;
    while (!g_gateOpen)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    SynthBuffer buffer(1, 0.01f);
    // Normalised to a peak of 0.9 by the second frame, the first frame tells the take.
    buffer.Add(0, 0, static_cast<float>(variant + 1) / 1000.0f);
    buffer.Add(1, 0, 1.0f);
    ++g_finished;
    return buffer;
}

// The names outlive the recipes that point at them.
const std::vector<std::string>& CountedNames(int count) {
    static std::vector<std::string> names;
    while (static_cast<int>(names.size()) < count)
        names.push_back("Counted_" + std::to_string(names.size()));
    // The list only grows during the process and may be longer than `count` after a test that
    // needed more. Callers therefore cut out the first `count` names themselves.
    return names;
}

std::vector<SoundRecipes::Recipe> CountedRecipes(int count) {
    // All names are made before the first c_str() is taken, since growing the list can move the
    // strings and end earlier pointers.
    const auto& names = CountedNames(count);
    std::vector<SoundRecipes::Recipe> recipes;
    for (int i = 0; i < count; ++i)
        recipes.push_back({names[i].c_str(), 7u + static_cast<uint32_t>(i), i, Counted});
    return recipes;
}

void WaitForWorkers() {
    // Equal counters mean that no render is in progress; clips still queued are not seen. The gate
    // must be open, or a held render would keep this loop going forever.
    while (g_finished != g_started)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Each test gets an empty cache folder of its own.
class SoundCacheFolder : public ::testing::Test {
protected:
    void SetUp() override {
        g_started = g_finished = 0;
        g_gateOpen = true;
        dir = std::filesystem::temp_directory_path() /
              ("wickmaw_sounds_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Only clears the path. The folder does not exist until something writes to it, which
        // Files() allows for.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        // Must come before the wait: a test that stopped early may have left the gate shut with
        // workers behind it.
        g_gateOpen = true;
        WaitForWorkers();
        std::filesystem::remove_all(dir);
    }
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        // directory_iterator gives no fixed order, so a test cannot tell from the index which clip
        // a file belongs to.
        if (std::filesystem::exists(dir))
            for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
        return files;
    }
    std::filesystem::path dir;
};
} // namespace

TEST_F(SoundCacheFolder, EveryClipIsRenderedOnceWhetherAskedAheadOrByGet) {
    const int count = 40;
    SoundLibrary library(CountedRecipes(count));
    // With the gate shut no render can finish before both requests are in, so the second meets
    // clips that are queued or in progress and must not add them again.
    g_gateOpen = false;
    const std::vector<std::string> names(CountedNames(count).begin(), CountedNames(count).begin() + count);
    library.PrepareInBackground(names);
    library.PrepareInBackground(names);
    g_gateOpen = true;
    // Asked for in reverse: some are still queued (rendered here), some in progress (waited for).
    for (int i = count - 1; i >= 0; --i) {
        auto clip = library.Get(names[i]);
        ASSERT_TRUE(clip);
        // Clip 4 writes 5/1000 in its first frame and 1.0 in its second. Scaling the peak to 0.9
        // makes the first 0.0045, a value no other clip has.
        EXPECT_FLOAT_EQ(clip->Samples()[0], 0.9f * static_cast<float>(i + 1) / 1000.0f) << names[i];
    }
    WaitForWorkers();
    EXPECT_EQ(g_started, count) << "no clip rendered twice";
    EXPECT_EQ(library.AskedFor(), names) << "in the order first asked for";
}

// A loading screen polls Prepared while the workers render; RenderNextHere takes a queued clip itself.
TEST_F(SoundCacheFolder, PreparedTurnsTrueOnlyOnceEveryClipAskedAheadIsRendered) {
    const int count = 12;
    SoundLibrary library(CountedRecipes(count));
    EXPECT_TRUE(library.Prepared()) << "nothing asked for yet";
    g_gateOpen = false;
    library.PrepareInBackground({CountedNames(count).begin(), CountedNames(count).begin() + count});
    EXPECT_FALSE(library.Prepared());
    g_gateOpen = true;
    // Rendered on this thread, so the gate has to be open by now or the test would hold up itself.
    library.RenderNextHere();
    while (!library.Prepared())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(g_finished, count);
    EXPECT_EQ(g_started, count) << "no clip rendered twice";
}

TEST_F(SoundCacheFolder, DestroyingTheLibraryAbandonsQueuedWorkAtOnce) {
    const int count = 200;
    {
        SoundLibrary library(CountedRecipes(count));
        g_gateOpen = false;
        library.PrepareInBackground({CountedNames(count).begin(), CountedNames(count).begin() + count});
        // Waits for a worker to reach the gate, so that the library is destroyed with a render in
        // progress.
        while (g_started == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } // returns while the workers are held at the gate
    g_gateOpen = true;
    WaitForWorkers();
    // A worker that wrongly took another clip might start it just after the counters were equal;
    // this leaves it time to show up in g_started.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // At most one clip per hardware thread may have been started, out of 200. hardware_concurrency
    // may return 0 when the number is unknown, hence the lower bound of 1.
    EXPECT_LE(g_started, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
        << "only the clips in progress were finished";
}

TEST_F(SoundCacheFolder, ASecondLibraryReadsTheCacheAndDamagedFilesAreRenderedAgain) {
    std::vector<std::shared_ptr<AudioClip>> first;
    {
        SoundLibrary library(TwoRecipes(), dir.string());
        // One clip is asked for ahead and the other only by Get, so both ways of rendering have to
        // write their file.
        library.PrepareInBackground({"UIClick"});
        first = {library.Get("UIClick"), library.Get("Whistle")};
    }
    ASSERT_EQ(Files().size(), 2u) << "one file a clip, no temporary left";
    SoundLibrary direct(TwoRecipes());
    {
        SoundLibrary cached(TwoRecipes(), dir.string());
        EXPECT_EQ(FramesOf(cached.Get("UIClick")), FramesOf(first[0]));
        EXPECT_EQ(FramesOf(cached.Get("Whistle")), FramesOf(direct.Get("Whistle"))) << "bit for bit";
    }

    // A file cut short, one flipped sample and one of another recipe in a clip's place.
    const std::vector<std::filesystem::path> files = Files();
    // Which clip gets which damage depends on the order of the folder, so both clips are compared
    // below.
    std::filesystem::resize_file(files[0], std::filesystem::file_size(files[0]) - 3);
    {
        std::FILE* f = std::fopen(files[1].string().c_str(), "r+b");
        ASSERT_TRUE(f);
        std::fseek(f, -8, SEEK_END);
        std::fputc(0x5a, f);
        std::fclose(f);
    }
    Log::SetConsoleEnabled(false);
    std::vector<std::string> warnings;
    int sink = Log::AddSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });
    {
        SoundLibrary repaired(TwoRecipes(), dir.string());
        EXPECT_EQ(FramesOf(repaired.Get("UIClick")), FramesOf(direct.Get("UIClick")));
        EXPECT_EQ(FramesOf(repaired.Get("Whistle")), FramesOf(direct.Get("Whistle")));
    }
    // Both files have been rebuilt by now. This puts an intact file in the place of another clip,
    // so it can be told only by which recipe it belongs to.
    std::filesystem::copy_file(Files()[0], Files()[1], std::filesystem::copy_options::overwrite_existing);
    {
        SoundLibrary foreign(TwoRecipes(), dir.string());
        EXPECT_EQ(FramesOf(foreign.Get("UIClick")), FramesOf(direct.Get("UIClick")));
        EXPECT_EQ(FramesOf(foreign.Get("Whistle")), FramesOf(direct.Get("Whistle")));
    }
    // The sink writes to the local `warnings`, so it has to go before the test ends.
    Log::RemoveSink(sink);
    Log::SetConsoleEnabled(true);
    // The first library met two damaged files and the second one foreign file; with one warning
    // each that makes 2, not 3.
    EXPECT_EQ(warnings.size(), 2u) << "once per library that met a bad file";
    SoundLibrary again(TwoRecipes(), dir.string());
    EXPECT_EQ(FramesOf(again.Get("Whistle")), FramesOf(direct.Get("Whistle"))) << "the rebuilt file reads back";
}

TEST_F(SoundCacheFolder, LongClipsPlayFromTheirFileWithTheSameSamples) {
    const std::vector<SoundRecipes::Recipe> recipes{{"WindAmbience", 1201, 0, SoundRecipes::WindAmbience}};
    SoundLibrary direct(recipes);
    const auto held = direct.Get("WindAmbience");
    // The first round finds no cache file and has to render, the second finds the one just
    // written. The clip must stream from its file both times.
    for (int run = 0; run < 2; ++run) { // rendered, then read back
        SoundLibrary cached(recipes, dir.string());
        const auto clip = cached.Get("WindAmbience");
        ASSERT_TRUE(clip->IsStreamed()) << "run " << run;
        ASSERT_EQ(clip->Frames(), held->Frames());
        std::vector<float> samples(held->Samples().size());
        clip->ReadFrames(0, clip->Frames(), samples.data());
        EXPECT_EQ(samples, held->Samples()) << "run " << run;
    }
    EXPECT_FALSE(direct.Get("WindAmbience")->IsStreamed()) << "without a cache the clip is held";
}

TEST(SoundCacheKey, ChangesWithEveryPartOfTheRecipe) {
    const SoundRecipes::Recipe base{"Whistle", 1301, 0, SoundRecipes::Whistle};
    const uint64_t key = SoundCache::KeyOf(base);
    // Each entry differs from the base in one field only: name, seed or variant. A key that left
    // one of them out would come out equal here.
    for (const SoundRecipes::Recipe& other :
         {SoundRecipes::Recipe{"Whistle2", 1301, 0, SoundRecipes::Whistle},
          SoundRecipes::Recipe{"Whistle", 1302, 0, SoundRecipes::Whistle},
          SoundRecipes::Recipe{"Whistle", 1301, 1, SoundRecipes::Whistle}})
        EXPECT_NE(SoundCache::KeyOf(other), key) << other.name << " " << other.seed << " " << other.variant;
}

// A file that cannot take the clip's place (a folder stands there) is no write: the caller is told, and
// no temporary file is left behind.
TEST_F(SoundCacheFolder, AWriteThatCannotReplaceTheFileSaysSoAndLeavesNothing) {
    const SoundCache cache(dir.string());
    const SoundRecipes::Recipe recipe{"Whistle", 1301, 0, SoundRecipes::Whistle};
    SoundCache::Pcm pcm;
    pcm.samples.assign(64, 0.25f);
    ASSERT_TRUE(cache.Write(recipe, pcm));
    ASSERT_EQ(Files().size(), 1u);
    const std::filesystem::path clip = Files().front();
    std::filesystem::remove(clip);
    // The folder is given content so that it can be neither replaced by a file nor removed as an
    // empty one.
    std::filesystem::create_directories(clip / "inside");
    EXPECT_FALSE(cache.Write(recipe, pcm));
    // Files() lists only the top level, so the folder counts once, and a temporary file left
    // beside it would make 2.
    EXPECT_EQ(Files().size(), 1u) << "only the folder in the clip's place";
}
