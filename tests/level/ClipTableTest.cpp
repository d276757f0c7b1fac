/*
 * Checks the table of clips, the sounds rendered from it and the way they reach the scene's
 * registry component. The plain tests read rendered samples from one shared library, while the
 * ClipRegistry tests fill a new component in a scene. A row's optional member pointer ties both
 * sides together: it names the registry field its clip goes into, and a row without one is left
 * out when the registry is filled.
 */
#include "EngineFixture.h"

#include "audio/AudioClipSources.h"
#include "content/SoundLibrary.h"
#include "level/ClipTable.h"
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
// Folds the raw bits of each sample into the hash in order, with unsigned overflow wrapping as
// defined. The multiplier is odd, so no step merges two different states: clips of equal length
// that differ in one sample always hash differently. Bits are compared and not values, so -0.0 and
// 0.0 count as different. Sample rate and channel count are not included.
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
    // Built on the first call and kept until the process ends, so whichever test runs first pays
    // for it.
    static SoundLibrary library(ClipTable::Recipes());
    return library;
}

// A new row needs a seed and a name of its own: a shared seed would give two rows the same sound.
TEST(ClipTable, SeedsAndNamesAreUnique) {
    std::set<uint32_t> seeds;
    std::set<std::string> names;
    for (const ClipTable::Row& row : ClipTable::Rows()) {
        // insert reports false when the value is already in the set, so the message names the
        // later of two clashing rows.
        EXPECT_TRUE(seeds.insert(row.seed).second) << row.name << " shares its seed";
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " is named twice";
    }
}

TEST(ClipTable, EveryClipIsAudibleFiniteAndInRange) {
    const std::vector<std::string> all = Shared().Names();
    std::set<std::string> names(all.begin(), all.end());
    EXPECT_EQ(names.size(), ClipTable::Rows().size()) << "names are unique";
    for (const std::string& name : all) {
        auto clip = Shared().Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), 48000);
        EXPECT_GE(clip->Length(), 0.05f) << name;
        EXPECT_LE(clip->Length(), 30.0f) << name;
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : clip->Samples()) {
            // A NaN would slip past the peak, since std::max(peak, NaN) keeps the old peak.
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::fabs(s));
            // Summed in double because a 30 s clip has 1.44 million samples per channel, and a
            // float sum would lose the small ones.
            energy += double(s) * s;
        }
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(peak, 0.5f) << name << " is normalised";
        // The peak alone would accept a lone click: one sample of 0.6 in a silent second gives a
        // root mean square of about 0.003 and fails here.
        EXPECT_GT(std::sqrt(energy / clip->Samples().size()), 0.01) << name << " is not near silence";
    }
}

TEST(ClipTable, ClipsAreDeterministicAndDistinct) {
    // A second library with its own rendering is needed. Asking the shared one twice could simply
    // compare a clip with itself.
    SoundLibrary fresh(ClipTable::Recipes());
    std::map<uint64_t, std::string> seen;
    for (const std::string& name : Shared().Names()) {
        uint64_t h = Hash(*Shared().Get(name));
        EXPECT_EQ(h, Hash(*fresh.Get(name))) << name << " renders the same twice";
        // When the hash is already present, emplace leaves the old entry alone and returns it, so
        // it->second is the name of the twin.
        auto [it, added] = seen.emplace(h, name);
        EXPECT_TRUE(added) << name << " equals " << it->second;
    }
}

TEST(ClipTable, LoopsJoinWithoutAClick) {
    // The step from the last frame to the first is an ordinary step, no bigger than 1.5 times the
    // largest step in the 256 frames on either side of the join.
    int loops = 0;
    for (const ClipTable::Row& row : ClipTable::Rows()) {
        if (!row.loops) continue;
        ++loops;
        auto clip = Shared().Get(row.name);
        const auto& s = clip->Samples();
        int ch = clip->Channels();
        const size_t frames = s.size() / ch;
        for (int c = 0; c < ch; ++c) {
            // Samples are interleaved by channel, so frame 10 of channel 1 in a stereo clip is
            // s[21].
            auto at = [&](size_t frame) { return s[frame * ch + c]; };
            float local = 0.0f;
            // Covers 255 steps at the start and 255 at the end. It needs at least 256 frames, and
            // the minimum length of 0.05 s at 48000 Hz gives 2400.
            for (size_t f = 1; f < 256; ++f) {
                local = std::max(local, std::fabs(at(f) - at(f - 1)));
                local = std::max(local, std::fabs(at(frames - f) - at(frames - f - 1)));
            }
            // With a largest nearby step of 0.02, the jump across the join may be up to 0.03.
            EXPECT_LE(std::fabs(at(0) - at(frames - 1)), 1.5f * local) << row.name;
        }
    }
    // Without a minimum the test would pass on a table where no row is marked as looping.
    EXPECT_GE(loops, 10) << "music and ambience loop";
}

class ClipRegistry : public EngineFixture {
protected:
    // Runs `check` on a fresh registry in a scene of its own.
    void WithRegistry(const std::function<void(AudioClipSources&)>& check) {
        // The check runs inside the scene builder, so a failed ASSERT in it leaves that lambda
        // alone and the test carries on after the load.
        LoadAndStep("S", [&](Scene& s) {
            check(s.CreateObject("AudioClipSources").AddComponent<AudioClipSources>());
        });
    }
};

TEST_F(ClipRegistry, FillSetsOnlyTheNamedFieldsAndSkipsUnknownNames) {
    WithRegistry([&](AudioClipSources& clips) {
        // RifleShot is a clip without a field: skipped like an unknown name.
        ClipTable::Fill(clips, ClipTable::Library(engine), {"UIClick", "NoSuchClip", "Whistle", "RifleShot"});
        EXPECT_EQ(clips.UIClick->Name(), "UIClick");
        EXPECT_EQ(clips.Whistle->Name(), "Whistle");
        EXPECT_EQ(clips.MainMenu_1, nullptr) << "only the named fields";
    });
}

TEST_F(ClipRegistry, EachFieldGetsTheClipOfItsName) {
    WithRegistry([&](AudioClipSources& clips) {
        std::vector<std::string> names;
        for (const ClipTable::Row& row : ClipTable::Rows())
            if (row.field) names.emplace_back(row.name);
        ClipTable::Fill(clips, ClipTable::Library(engine), names);
        // A second pass after the whole fill, so a row whose member pointer repeats another's is
        // caught: the shared field would hold the wrong name for one of them.
        for (const ClipTable::Row& row : ClipTable::Rows()) {
            if (!row.field) continue;
            ASSERT_TRUE(clips.*row.field) << row.name;
            EXPECT_EQ((clips.*row.field)->Name(), row.name);
        }
    });
}

TEST(ClipTable, TheMenuHoldsItsMusicAndTheClickAndGameplayEveryOtherField) {
    EXPECT_EQ(ClipTable::FieldsIn(ClipTable::Registry::MainMenu),
              (std::vector<std::string>{"MainMenu_1", "MainMenu_2", "UIClick"}));
    // The two lists agree here because the menu plays nothing by name without a field.
    EXPECT_EQ(ClipTable::ClipsIn(ClipTable::Registry::MainMenu), ClipTable::FieldsIn(ClipTable::Registry::MainMenu));
    const size_t fields = std::count_if(ClipTable::Rows().begin(), ClipTable::Rows().end(),
                                        [](const ClipTable::Row& row) { return row.field != nullptr; });
    // Each level's registry holds its own ambience and not the other time of day's.
    struct Case {
        int level;
        const char* ambience;
        const char* otherAmbience;
    };
    // Levels 4 and 5 lie on either side of the change from day to night ambience, and 1 and 9 are
    // the ends of the range.
    for (const Case& c : {Case{1, "WindAmbience", "NightAmbience"}, Case{4, "WindAmbience", "NightAmbience"},
                          Case{5, "NightAmbience", "WindAmbience"}, Case{9, "NightAmbience", "WindAmbience"}}) {
        const std::vector<std::string> gameplay = ClipTable::FieldsIn(ClipTable::Registry::GamePlay, c.level);
        auto count = [&](const std::vector<std::string>& names, const char* name) {
            return std::count(names.begin(), names.end(), name);
        };
        EXPECT_EQ(count(gameplay, "UIClick"), 1) << c.level;
        EXPECT_EQ(count(gameplay, "MainMenu_1"), 0) << c.level;
        EXPECT_EQ(count(gameplay, c.ambience), 1) << c.level;
        EXPECT_EQ(count(gameplay, c.otherAmbience), 0) << c.level;
        EXPECT_EQ(count(gameplay, "RifleShot"), 0) << "played by name, no field";
        // UIClick is in both registries, so the three missing fields are MainMenu_1, MainMenu_2
        // and the other ambience.
        EXPECT_EQ(gameplay.size() + 3, fields) << "every field but the menu music and the other ambience";

        // ClipsIn also holds clips that have no field: RifleShot is missing from `gameplay` above
        // but must appear here exactly once.
        const std::vector<std::string> played = ClipTable::ClipsIn(ClipTable::Registry::GamePlay, c.level);
        for (const char* byName : {"RifleShot", "Footstep_Sand_1", "Footstep_Wood_4", "Jump", "BirdChirp_2"})
            EXPECT_EQ(count(played, byName), 1) << byName << " is asked for by name";
        EXPECT_EQ(count(played, "BirdHit"), 0) << "no scene plays it";
        EXPECT_EQ(count(played, c.otherAmbience), 0) << c.level;
    }
}

} // namespace
