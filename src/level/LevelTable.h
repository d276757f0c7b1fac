#pragma once

#include "core/GameData.h"
#include "level/StoryRoles.h"

#include <memory>

class AudioClip;
class AudioClipSources;

/// What each story level is, one row per level in LevelTable.cpp: time of day, ambience, rifle, opening
/// subtitle lines, an effect after them, the wind, each story object's part (which says what ends the
/// level) and what is asked for after it.
class LevelTable {
public:
    /// A clip of the registry (AudioClipSources) at a volume (0..1).
    struct Sound {
        std::shared_ptr<AudioClip> AudioClipSources::*clip;
        float volume;
    };
    /// An opening line: a SubtitleManager story line and its Show arguments (seconds).
    struct Line {
        const char* (*text)();
        float duration;
        float delay;
        bool newSequence;
    };
    /// What the game asks for once the level-complete panel is up.
    enum class Afterwards { Adverts, Review };
    struct Row {
        /// Day light and the day post effects; night otherwise.
        bool day;
        /// Played as music, going on if it already plays.
        Sound ambience;
        /// Starts with the rifle in hand and the rifle controls shown.
        bool rifle;
        /// The wind effect follows the player.
        bool wind;
        /// A one-shot effect right after the lines; no clip for none.
        Sound afterLines;
        /// Shown in order when the player is placed; a slot without text is unused.
        Line lines[2];
        /// Each story object's part in the level.
        StoryRoles story;
        /// The panel's rectangle and interstitial adverts, or the rating prompt instead.
        Afterwards afterwards = Afterwards::Adverts;

        /// Gusts blow around the player in the windy day levels; far-off calls come at night.
        constexpr bool Gusts() const { return day && wind; }
        constexpr bool Calls() const { return !day; }
    };

    /// Story levels 1 to kLevels.
    static constexpr int kLevels = GameData::kStoryLevels;

    /// The row of `level`; any number outside 1..kLevels gets a night without rifle, lines or wind.
    static const Row& Of(int level);
};
