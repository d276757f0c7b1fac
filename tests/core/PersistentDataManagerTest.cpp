/*
 * Checks how the progress record, one JSON text under the key "GameData", moves between the
 * settings store and the shared GameData asset. Most tests put raw text in the store, have
 * PersistentDataManager load it, then read the asset. Failure has two levels: text that is no
 * record leaves the asset alone, while a single bad member takes its initial value and the others
 * still load. SelectedLevel is parsed and checked, but a load through the manager leaves the
 * current one in place. Saving has to reach the disk without the store being closed.
 */
#include "EngineFixture.h"

#include "core/PersistentDataManager.h"
#include "platform/json/JsonValue.h"
#include "platform/log/LogRecorder.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"

#include <filesystem>

namespace {
class Persistence : public EngineFixture {
protected:
    GameData& Data() { return engine.Assets().Get<GameData>(); }
    /// Stores `text` under "GameData" (unless null) and starts a scene with the manager.
    void Launch(const char* text) {
        // The text has to be stored before the scene starts, because the manager loads it during
        // that start. A null writes nothing, which stands for a first launch.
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
    // Differs from the initial 1.8, so the check below can tell a member that was filled in from
    // one that was left alone.
    Data().Sensitivity = 3.5f;
    // Sensitivity is left out and the unknown "Foo" must do no harm. SelectedLevel 7 is a valid
    // level, so its absence from the result comes from the load and not from a range check.
    Launch(R"({"SelectedLevel":7,"LevelsUnlocked":5,"RemoveAds":true,"QualityIndex":0,)"
           R"("ImageEffects":true,"BloomEffects":false,"UseShadows":true,"ShowFPS":true,"Foo":42})");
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
        // Set again in each round to a value that is not the initial 1, so a reset to a fresh
        // record would show.
        Data().LevelsUnlocked = 4;
        SettingsSystem::Of(engine).Store().SetString("GameData", text);
        // No scene here adds the manager, so this call brings it into being, and the step lets it
        // start before the explicit load.
        PersistentDataManager::Instance();
        Step();
        PersistentDataManager::Instance()->LoadLocalData();
        EXPECT_EQ(Data().LevelsUnlocked, 4) << "text: " << text;
        // The fallback "?" is none of the texts tried, so a deleted key fails here just as a
        // rewritten one does.
        EXPECT_EQ(SettingsSystem::Of(engine).Store().GetString("GameData", "?"), text);
    }
}

TEST_F(Persistence, ABadValueIsLoggedOnceAndTakesItsInitialValueWhileTheOthersLoad) {
    struct Case {
        const char* member;
        JsonValue value;
    };
    // Values fail by range, by type or by form. 5.5 is not whole and 1e300 is beyond an int. 3e38
    // still fits a float and is refused all the same, while 1e39 does not fit at all. Types are
    // not converted: "5" is no number, true is no index and 1 is no flag.
    const Case cases[] = {
        {"LevelsUnlocked", 0},     {"LevelsUnlocked", -5},          {"LevelsUnlocked", 99},
        {"LevelsUnlocked", 10},    {"LevelsUnlocked", "5"},         {"LevelsUnlocked", 5.5},
        {"LevelsUnlocked", 1e300}, {"Sensitivity", 3e38},           {"Sensitivity", -1},
        {"Sensitivity", 0},        {"Sensitivity", 1e39},           {"Sensitivity", "fast"},
        {"QualityIndex", 3},       {"QualityIndex", -1},            {"QualityIndex", true},
        {"ShowFPS", 1},            {"ShowFPS", JsonValue::Array()},
    };
    const GameData initial;
    PersistentDataManager::Instance();
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.value.Dump());
        JsonValue record = JsonValue::Object()
                               .Set("LevelsUnlocked", 5)
                               .Set("QualityIndex", 1)
                               .Set("Sensitivity", 2.5f)
                               .Set("ShowFPS", true)
                               .Set("UseShadows", true);
        // Swaps one good value for the bad one, so each record has a single fault and one log line
        // is the right count.
        record.Set(c.member, c.value);
        GameData& data = Data();
        // The asset outlives each round, so it is reset in place; values left from the last case
        // could hide a member that was not loaded. SelectedLevel then gets 4, which neither a
        // reset nor a load would produce.
        data = GameData();
        data.SelectedLevel = 4;
        SettingsSystem::Of(engine).Store().SetString("GameData", record.Dump());
        LogRecorder log;
        PersistentDataManager::Instance()->LoadLocalData();

        EXPECT_EQ(log.Count("GameData: "), 1);
        EXPECT_EQ(log.Count(c.member), 1);
        // With QualityIndex bad, for example, the checks expect its initial 2, but 5 for
        // LevelsUnlocked and 2.5 for Sensitivity.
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
    // The run of brackets would nest 20,971,520 levels deep, enough to exhaust the stack of a
    // parser that recurses without a limit. The last text is well-formed, but its padding alone
    // fills kMaxTextBytes, so the whole is too long and its 5 must not get through.
    const std::string cases[] = {"{", "[1,2]", "nul", std::string(20u << 20, '['),
                                 "{\"LevelsUnlocked\":5,\"Pad\":\"" + std::string(GameData::kMaxTextBytes, 'x') + "\"}"};
    PersistentDataManager::Instance();
    Step();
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
    for (int level : {0, 10}) {
        LogRecorder log;
        // Parsed directly, since a load through the manager keeps the current SelectedLevel and
        // would not show what the parser made of it. 10 is one past the highest level accepted
        // below, and a refused member still leaves a usable record.
        auto data = GameData::FromJson("{\"SelectedLevel\":" + std::to_string(level) + "}");
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(data->SelectedLevel, 1);
        EXPECT_EQ(log.Count("SelectedLevel"), 1);
    }
    EXPECT_EQ(GameData::FromJson("{\"SelectedLevel\":9}")->SelectedLevel, 9);
}

TEST_F(Persistence, CanUsePostEffectsNeedsEitherEffect) {
    GameData d;
    // An "and" in place of the "or" would fail on the two middle rows.
    for (auto [image, bloom, expected] : {std::tuple{false, false, false}, std::tuple{true, false, true},
                                          std::tuple{false, true, true}, std::tuple{true, true, true}}) {
        d.ImageEffects = image;
        d.BloomEffects = bloom;
        EXPECT_EQ(d.CanUsePostEffects(), expected);
    }
}

TEST_F(Persistence, SaveDataIsOnDiskAtOnceSoAKilledProcessKeepsProgress) {
    // The process id keeps test runs going on at the same time apart. Ids are reused, so files
    // left by an earlier run are removed first.
    auto dir = std::filesystem::temp_directory_path() / ("wickmaw-pdm-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Has to come before Launch, so that the manager works with the store on disk from its start.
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
    // 2.25 is exact in binary, so the text can be expected without stray digits.
    EXPECT_NE(other->GetString("GameData", "").find("\"Sensitivity\":2.25"), std::string::npos);
    std::filesystem::remove_all(dir);
}
