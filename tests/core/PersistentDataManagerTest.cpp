/*
 * Follows the player's progress record between the GameData asset in the engine and its JSON text
 * under the "GameData" key of the settings store. Launch() starts a scene whose manager loads the
 * stored text into the asset; tests that change the text afterwards call LoadLocalData()
 * themselves, and SaveData() carries the asset back. The merge tests cover several copies of the
 * game sharing one store: first the pure function on texts, then one manager with a second writer,
 * then two real processes.
 */
#include "EngineFixture.h"

#include "core/PersistentDataManager.h"
#include "platform/json/JsonValue.h"
#include "platform/log/LogRecorder.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
class Persistence : public EngineFixture {
protected:
    // The one asset that the manager loads into and saves from, so a test can set it up beforehand
    // and read the outcome from it.
    GameData& Data() { return engine.Assets().Get<GameData>(); }
    /// Stores `text` under "GameData" (unless null) and starts a scene with the manager.
    void Launch(const char* text) {
        // Stored before the scene starts, because the manager loads as it comes up. With null the
        // key is left as it is, so a text the test stored itself is still read.
        if (text) SettingsSystem::Of(engine).Store().SetString("GameData", text);
        LoadAndStep("Intro", [](Scene& s) { s.CreateObject("PDM").AddComponent<PersistentDataManager>(); });
    }
};
} // namespace

TEST_F(Persistence, FirstLaunchKeepsTheInitialValues) {
    Launch(nullptr);
    EXPECT_EQ(Data().LevelsUnlocked, 1);
    EXPECT_EQ(Data().SelectedLevel, 1);
    EXPECT_FLOAT_EQ(Data().Sensitivity, 1.8f);
    EXPECT_EQ(Data().QualityIndex, 2);
}

TEST_F(Persistence, LoadRestoresAllButSelectedLevelAndFillsMissingMembersFromAFreshRecord) {
    // Differs from the initial 1.8, so finding 1.8 after the load proves that the missing member
    // was filled in and not just left alone.
    Data().Sensitivity = 3.5f;
    Launch(R"({"SelectedLevel":7,"LevelsUnlocked":5,"RemoveAds":true,"QualityIndex":0,)"
           R"("ImageEffects":true,"BloomEffects":false,"UseShadows":true,"ShowFPS":true,"Foo":42})");
    // The record says 7, but a load leaves the level selected in memory as it was.
    EXPECT_EQ(Data().SelectedLevel, 1);
    EXPECT_EQ(Data().LevelsUnlocked, 5);
    EXPECT_TRUE(Data().RemoveAds);
    EXPECT_EQ(Data().QualityIndex, 0);
    EXPECT_FLOAT_EQ(Data().Sensitivity, 1.8f) << "a missing member takes the fresh record's value";
    EXPECT_TRUE(Data().ImageEffects);
    EXPECT_TRUE(Data().UseShadows);
    EXPECT_TRUE(Data().ShowFPS);
}

TEST_F(Persistence, MalformedTextChangesNothingAndStaysStored) {
    for (const char* text : {"{", "", "[1,2]", "nul"}) {
        Data().LevelsUnlocked = 4;
        SettingsSystem::Of(engine).Store().SetString("GameData", text);
        Launch(nullptr);
        PersistentDataManager::Instance()->LoadLocalData();
        EXPECT_EQ(Data().LevelsUnlocked, 4) << "text: " << text;
        // The "?" fallback tells a key that was removed from one that still holds the text.
        EXPECT_EQ(SettingsSystem::Of(engine).Store().GetString("GameData", "?"), text);
    }
}

TEST_F(Persistence, ABadValueIsLoggedOnceAndTakesItsInitialValueWhileTheOthersLoad) {
    struct Case {
        const char* member;
        JsonValue value;
    };
    // Covers wrong types, fractions and values outside the range. 10 is the first level count
    // refused, 9 being the last accepted; 3e38 still fits a float but is out of range, while 1e39
    // does not fit at all. A bool is no number for QualityIndex, and 1 is no bool for ShowFPS.
    const Case cases[] = {
        {"LevelsUnlocked", 0},     {"LevelsUnlocked", -5},          {"LevelsUnlocked", 99},
        {"LevelsUnlocked", 10},    {"LevelsUnlocked", "5"},         {"LevelsUnlocked", 5.5},
        {"LevelsUnlocked", 1e300}, {"Sensitivity", 3e38},           {"Sensitivity", -1},
        {"Sensitivity", 0},        {"Sensitivity", 1e39},           {"Sensitivity", "fast"},
        {"QualityIndex", 3},       {"QualityIndex", -1},            {"QualityIndex", true},
        {"ShowFPS", 1},            {"ShowFPS", JsonValue::Array()},
    };
    const GameData initial;
    Launch(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.value.Dump());
        JsonValue record = JsonValue::Object()
                               .Set("LevelsUnlocked", 5)
                               .Set("QualityIndex", 1)
                               .Set("Sensitivity", 2.5f)
                               .Set("ShowFPS", true)
                               .Set("UseShadows", true);
        // Replaces a single member of an otherwise good record, so any other member that fails to
        // load is a side effect of the bad one.
        record.Set(c.member, c.value);
        GameData& data = Data();
        // Resets the shared asset in place, so nothing loaded for the previous case can pass for a
        // result of this one. SelectedLevel then gets a value other than its initial 1, which
        // would expose a load that touches it.
        data = GameData();
        data.SelectedLevel = 4;
        SettingsSystem::Of(engine).Store().SetString("GameData", record.Dump());
        LogRecorder log;
        PersistentDataManager::Instance()->LoadLocalData();

        EXPECT_EQ(log.Count("GameData: "), 1);
        EXPECT_EQ(log.Count(c.member), 1);
        // Picks the expected value for each member: for {"QualityIndex", 3} the quality falls back
        // to its initial 2, while LevelsUnlocked is 5 and Sensitivity 2.5 as stored.
        auto bad = [&](const std::string& m) { return m == c.member; };
        EXPECT_EQ(data.LevelsUnlocked, bad("LevelsUnlocked") ? initial.LevelsUnlocked : 5);
        EXPECT_EQ(data.QualityIndex, bad("QualityIndex") ? initial.QualityIndex : 1);
        EXPECT_EQ(data.Sensitivity, bad("Sensitivity") ? initial.Sensitivity : 2.5f);
        EXPECT_EQ(data.ShowFPS, bad("ShowFPS") ? initial.ShowFPS : true);
        EXPECT_TRUE(data.UseShadows);
        EXPECT_EQ(data.SelectedLevel, 4);
    }
}

TEST_F(Persistence, StoredTextThatCannotBeARecordIsLoggedAndChangesNothing) {
    // The fourth text is 20 << 20 = 20,971,520 open brackets, which a parser recursing once per
    // bracket could not survive. The last is well-formed JSON with a valid level count, but its
    // padding alone fills kMaxTextBytes, so the text is over the limit and its 5 must not replace
    // the 4 in memory.
    const std::string cases[] = {"{", "[1,2]", "nul", std::string(20u << 20, '['),
                                 "{\"LevelsUnlocked\":5,\"Pad\":\"" + std::string(GameData::kMaxTextBytes, 'x') + "\"}"};
    Launch(nullptr);
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        Data().LevelsUnlocked = 4;
        SettingsSystem::Of(engine).Store().SetString("GameData", text);
        LogRecorder log;
        PersistentDataManager::Instance()->LoadLocalData();
        EXPECT_EQ(log.Count("GameData: "), 1);
        EXPECT_EQ(Data().LevelsUnlocked, 4);
    }
}

TEST_F(Persistence, SelectedLevelIsCheckedToo) {
    Log::SetConsoleEnabled(false);
    // The values just outside 1 to 9. FromJson() does read and check this member, although a load
    // into the asset leaves it out.
    for (int level : {0, 10}) {
        LogRecorder log;
        auto data = GameData::FromJson("{\"SelectedLevel\":" + std::to_string(level) + "}");
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(data->SelectedLevel, 1);
        EXPECT_EQ(log.Count("SelectedLevel"), 1);
    }
    EXPECT_EQ(GameData::FromJson("{\"SelectedLevel\":9}")->SelectedLevel, 9);
}

TEST_F(Persistence, CanUsePostEffectsNeedsEitherEffect) {
    GameData d;
    for (auto [image, bloom, expected] : {std::tuple{false, false, false}, std::tuple{true, false, true},
                                          std::tuple{false, true, true}, std::tuple{true, true, true}}) {
        d.ImageEffects = image;
        d.BloomEffects = bloom;
        EXPECT_EQ(d.CanUsePostEffects(), expected);
    }
}

TEST_F(Persistence, SaveDataIsOnDiskAtOnceSoAKilledProcessKeepsProgress) {
    // The process id keeps test runs that share the temporary directory apart, and the removal
    // clears what an earlier run with the same id may have left.
    auto dir = std::filesystem::temp_directory_path() / ("wickmaw-pdm-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Has to come before Launch(), so that the manager reads and writes this store on disk.
    SettingsSystem::Of(engine).SetStore(SettingsStore::Open(dir.string()));
    Launch(nullptr);
    Data().LevelsUnlocked = 6;
    Data().Sensitivity = 2.25f;
    PersistentDataManager::Instance()->SaveData();
    // A second reader sees it without the first store closing (as after a crash).
    auto other = SettingsStore::Open(dir.string());
    auto saved = GameData::FromJson(other->GetString("GameData", ""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->LevelsUnlocked, 6);
    EXPECT_FLOAT_EQ(saved->Sensitivity, 2.25f);
    // 2.25 is exact in binary, so the text can be compared digit for digit.
    EXPECT_NE(other->GetString("GameData", "").find("\"Sensitivity\":2.25"), std::string::npos);
    std::filesystem::remove_all(dir);
}

namespace {
// Members other than these three keep their initial values, so records built here differ only
// where a merge case wants them to.
std::string Record(int unlocked, float sensitivity, bool showFps = false) {
    GameData data;
    data.LevelsUnlocked = unlocked;
    data.Sensitivity = sensitivity;
    data.ShowFPS = showFps;
    return data.ToJson();
}
} // namespace

TEST(GameDataMerge, ProgressOnlyGrowsAndEachCopyKeepsTheSettingsItChanged) {
    struct Case {
        const char* name;
        // The texts of a three-way merge: what this copy last read, what the store holds now, and
        // what this copy wants to save.
        std::string base, stored, mine;
        int unlocked;
        float sensitivity;
        bool showFps;
    };
    // The level count is the highest one seen; a setting comes from `mine` if it differs from
    // `base`, otherwise from `stored`. In the third case ShowFPS is false in both `base` and
    // `mine`, so the stored true wins, and the levels give max(1, 3) = 3.
    const Case cases[] = {
        {"the other copy finished a level while this one waited", Record(1, 1.8f), Record(2, 1.8f), Record(1, 1.8f),
         2, 1.8f, false},
        {"this copy changed a setting, the other unlocked a level", Record(1, 1.8f), Record(2, 1.8f),
         Record(1, 3.0f), 2, 3.0f, false},
        {"the other copy changed a setting this one left alone", Record(1, 1.8f), Record(1, 1.8f, true),
         Record(3, 1.8f), 3, 1.8f, true},
        {"both changed the same setting: this save is the newer", Record(1, 1.8f), Record(1, 5.0f), Record(1, 3.0f),
         1, 3.0f, false},
        {"this copy is further on", Record(4, 1.8f), Record(2, 1.8f), Record(5, 1.8f), 5, 1.8f, false},
        {"nothing read before: a fresh record", "", Record(2, 4.0f), Record(1, 1.8f), 2, 4.0f, false},
        {"a stored text that is no record", Record(1, 1.8f), "{", Record(1, 2.0f), 1, 2.0f, false},
    };
    Log::SetConsoleEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<GameData> merged = GameData::FromJson(GameData::Merge(c.base, c.stored, c.mine));
        ASSERT_TRUE(merged);
        EXPECT_EQ(merged->LevelsUnlocked, c.unlocked);
        EXPECT_FLOAT_EQ(merged->Sensitivity, c.sensitivity);
        EXPECT_EQ(merged->ShowFPS, c.showFps);
    }
}

TEST_F(Persistence, ASaveKeepsTheLevelAnotherCopyUnlockedMeanwhile) {
    auto dir = std::filesystem::temp_directory_path() / ("wickmaw-pdm-merge-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SettingsStore::Open(dir.string())->SetString("GameData", Record(1, 1.8f));
    SettingsSystem::Of(engine).SetStore(SettingsStore::Open(dir.string()));
    // The load makes the record with level 1 and sensitivity 1.8 the base that the later save is
    // compared with.
    Launch(nullptr);
    // The other copy finishes level 1 while this one waits in the menu, then this one changes a setting.
    SettingsStore::Open(dir.string())->SetString("GameData", Record(2, 1.8f));
    Data().Sensitivity = 2.5f;
    // Memory still says level 1 here. Level 2 is taken from the disk as the higher one, and 2.5
    // from memory because it differs from the 1.8 that was read.
    PersistentDataManager::Instance()->SaveData();

    auto saved = GameData::FromJson(SettingsStore::Open(dir.string())->GetString("GameData", ""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->LevelsUnlocked, 2);
    EXPECT_FLOAT_EQ(saved->Sensitivity, 2.5f);
    std::filesystem::remove_all(dir);
}

TEST(GameDataMerge, TwoProcessesSavingAtOnceBothKeepWhatTheyReached) {
    Log::SetConsoleEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / ("wickmaw-two-copies-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SettingsStore::Open(dir.string())->SetString("GameData", Record(1, 1.8f));
    // One copy plays through the levels, the other moves the sensitivity slider; each saves its whole
    // record every time, as the game does.
    auto play = [&dir](bool levels) {
        auto store = SettingsStore::Open(dir.string());
        // Without a merge each save would write back the other copy's member as it was at the
        // start, since `data` is read once and never refreshed.
        store->SetMerge("GameData", [](const std::string& base, const std::string& stored, const std::string& mine) {
            return GameData::Merge(base, stored, mine);
        });
        GameData data = *GameData::FromJson(store->GetString("GameData"));
        // Both have read the record before either saves.
        std::ofstream(dir / (levels ? "ready-levels" : "ready-slider")).put('x');
        while (!std::filesystem::exists(dir / "go")) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // After 80 rounds the levels stand at 1 + 80 / 10 = 9, the highest value a record accepts,
        // and the slider at 1 + 0.05 * 80 = 5.
        for (int i = 1; i <= 80; ++i) {
            if (levels) data.LevelsUnlocked = 1 + i / 10;
            else data.Sensitivity = 1.0f + 0.05f * static_cast<float>(i);
            store->SetString("GameData", data.ToJson());
            store->Flush();
        }
        return store->Flush() ? 0 : 1;
    };
    std::vector<pid_t> copies;
    for (bool levels : {true, false}) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit() so that it neither goes on with the test nor runs the
        // exit handlers and stream flushes inherited from the parent.
        if (pid == 0) _exit(play(levels));
        copies.push_back(pid);
    }
    // "go" is written only once both copies have read the record; otherwise one could finish
    // before the other starts and their saves would never overlap.
    while (!std::filesystem::exists(dir / "ready-levels") || !std::filesystem::exists(dir / "ready-slider"))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::ofstream(dir / "go").put('x');
    for (pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child ended by a signal has no exit status of its own, so both conditions are needed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto saved = GameData::FromJson(SettingsStore::Open(dir.string())->GetString("GameData", ""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->LevelsUnlocked, 9);
    EXPECT_FLOAT_EQ(saved->Sensitivity, 5.0f);
    std::filesystem::remove_all(dir);
}
