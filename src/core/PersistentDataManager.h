#pragma once

#include "core/GameData.h"
#include "core/utils/SingletonX.h"

/// Restores the shared GameData from the settings store at start and writes it back on request.
class PersistentDataManager : public Ombrel::Utils::SingletonX<PersistentDataManager> {
public:
    /// The shared record (an engine asset that outlives every scene).
    GameData* GData;

    PersistentDataManager();

    /// Restores every field but SelectedLevel from the "GameData" key; missing or malformed text
    /// changes nothing.
    void LoadLocalData();
    /// Writes the record under "GameData" and flushes the store, so progress survives a crash.
    void SaveData();

    void Awake() override;
    void Start() override;

    static constexpr const char* kKey = "GameData";
};
