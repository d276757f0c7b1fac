/*
 * Connects the shared GameData asset to the settings store: Start loads the stored text into the
 * asset, and SaveData writes the asset back and flushes. Loading also registers the merge for the
 * key, so it has to run before the first save.
 */
#include "core/PersistentDataManager.h"

#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"

PersistentDataManager::PersistentDataManager() : GData(&Engine::Current().Assets().Get<GameData>()) {}

void PersistentDataManager::Awake() { CreateInstance(true); }

void PersistentDataManager::Start() {
    // A duplicate instance must not load again, or the stored text would overwrite unsaved changes
    // in the shared record.
    if (!InstanceAlreadyExists()) LoadLocalData();
}

void PersistentDataManager::LoadLocalData() {
    SettingsStore& store = SettingsSystem::Of(Engine::Current()).Store();
    // Another copy of the game may save between our saves: each save merges with what it finds.
    store.SetMerge(kKey, [](const std::string& base, const std::string& stored, const std::string& mine) {
        return GameData::Merge(base, stored, mine);
    });
    std::string text = store.GetString(kKey, "");
    std::optional<GameData> loaded = GameData::FromJson(text);
    if (!loaded) return;
    // Copied field by field, because assigning the whole record would also replace SelectedLevel.
    GData->RemoveAds = loaded->RemoveAds;
    GData->LevelsUnlocked = loaded->LevelsUnlocked;
    GData->QualityIndex = loaded->QualityIndex;
    GData->Sensitivity = loaded->Sensitivity;
    GData->ImageEffects = loaded->ImageEffects;
    GData->BloomEffects = loaded->BloomEffects;
    GData->UseShadows = loaded->UseShadows;
    GData->ShowFPS = loaded->ShowFPS;
}

void PersistentDataManager::SaveData() {
    SettingsStore& store = SettingsSystem::Of(Engine::Current()).Store();
    store.SetString(kKey, GData->ToJson());
    store.Flush();
}
