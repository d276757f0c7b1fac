#include "EngineFixture.h"

#include "core/PersistentDataManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"

#include <filesystem>

namespace {
class Persistence : public EngineFixture {
protected:
    GameData& Data() { return engine.Assets().Get<GameData>(); }
    /// Stores `text` under "GameData" (unless null) and starts a scene with the manager.
    void Launch(const char* text) {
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
    Data().Sensitivity = 3.5f;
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
        Data().LevelsUnlocked = 4;
        SettingsSystem::Of(engine).Store().SetString("GameData", text);
        PersistentDataManager::Instance();
        Step();
        PersistentDataManager::Instance()->LoadLocalData();
        EXPECT_EQ(Data().LevelsUnlocked, 4) << "text: " << text;
        EXPECT_EQ(SettingsSystem::Of(engine).Store().GetString("GameData", "?"), text);
    }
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
    auto dir = std::filesystem::temp_directory_path() / ("wickmaw-pdm-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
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
    EXPECT_NE(other->GetString("GameData", "").find("\"Sensitivity\":2.25"), std::string::npos);
    std::filesystem::remove_all(dir);
}
