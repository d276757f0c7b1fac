#pragma once

#include <cstddef>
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

    /// The story's levels are 1 to kStoryLevels (SelectedLevel and LevelsUnlocked stay within them).
    static constexpr int kStoryLevels = 9;
    /// The range of the settings' sensitivity slider.
    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 10.0f;
    /// QualityIndex addresses the quality levels 0 to kQualityLevels - 1 (Low, Medium, High).
    static constexpr int kQualityLevels = 3;
    /// Longest stored text FromJson reads; the record itself is a few hundred bytes.
    static constexpr size_t kMaxTextBytes = 64 * 1024;

    bool CanUsePostEffects() const { return ImageEffects || BloomEffects; }

    /// The JSON object of the nine fields, named as the fields.
    std::string ToJson() const;
    /// A fresh record with the initial values, overwritten by the members present in `text`;
    /// nothing for empty or malformed text (logged unless empty). Unknown members are ignored. A member
    /// of the wrong type or out of its range is logged and leaves its field at the initial value.
    static std::optional<GameData> FromJson(std::string_view text);
    /// The record to store when this copy of the game saves `mine` over `stored` (saved meanwhile by
    /// another copy), both from `base` (what this copy read, or its own record at its last save): progress
    /// only grows (the higher LevelsUnlocked), every other field is this copy's where it changed it since
    /// `base`, else the stored one. `mine` as it is when `stored` is not a record; a `base` that is none
    /// reads as a fresh record.
    static std::string Merge(std::string_view base, std::string_view stored, std::string_view mine);
};
