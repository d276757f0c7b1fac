#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The player's progress and settings: one shared record for the whole run, stored as JSON.
class GameData {
public:
    int SelectedLevel = 1;
    int LevelsUnlocked = 1;
    bool RemoveAds = false;
    int QualityIndex = 2;
    float Sensitivity = 1.8f;
    bool ImageEffects = false;
    bool BloomEffects = false;
    bool UseShadows = false;
    bool ShowFPS = false;

    bool CanUsePostEffects() const { return ImageEffects || BloomEffects; }

    /// The JSON object of the nine fields, named as the fields.
    std::string ToJson() const;
    /// A fresh record with the initial values, overwritten by the members present in `text`;
    /// nothing for empty or malformed text. Unknown members are ignored.
    static std::optional<GameData> FromJson(std::string_view text);
};
