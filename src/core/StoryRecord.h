#pragma once

#include <string>

class SettingsStore;

/// What the player has done across runs, kept beside GameData in keys of its own so the "GameData" text
/// stays as it is: whether the story was played to its end ("Story.Finished", 0 or 1) and the game time
/// spent in the levels ("Story.SecondsPlayed"). Missing or unreadable keys read as not finished and
/// nothing played.
class StoryRecord {
public:
    bool Finished = false;
    double SecondsPlayed = 0.0;

    static StoryRecord Load(const SettingsStore& store);
    /// Marks the story finished and flushes the store.
    static void MarkFinished(SettingsStore& store);
    /// Adds `seconds` (ignored unless positive) to the stored time played.
    static void AddSecondsPlayed(SettingsStore& store, double seconds);

    /// "12 minutes", "1 hour 5 minutes": whole minutes, at least one once anything was played.
    static std::string ShownDuration(double seconds);

    static constexpr const char* kFinishedKey = "Story.Finished";
    static constexpr const char* kSecondsKey = "Story.SecondsPlayed";
};
