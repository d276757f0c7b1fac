/*
 * Holds the per-level settings as constant data and looks them up by level number. Each row is
 * filled by position except for the story parts, which use named fields, so a part left out takes
 * its default from the role structure. Sounds are stored as pointers to members, not as clips, so
 * the table needs no loaded audio; the caller resolves them against its own AudioClipSources.
 */
#include "level/LevelTable.h"

#include "audio/AudioClipSources.h"
#include "level/SubtitleManager.h"

#include <iterator>

namespace {
using C = AudioClipSources;
using S = SubtitleManager;
using Row = LevelTable::Row;
constexpr bool kDay = true, kNight = false;
constexpr bool kRifle = true, kNoRifle = false;
constexpr bool kWind = true, kNoWind = false;
constexpr bool kNew = true, kAppend = false;
constexpr LevelTable::Sound kDayAmbience{&C::WindAmbience, 1.0f};
constexpr LevelTable::Sound kNightAmbience{&C::NightAmbience, 0.05f};
// A null clip means no sound, so test it before resolving the member pointer, as LevelsManager
// does for the effect after the lines. The ambience is resolved without such a test, so a row
// needs a real clip there.
constexpr LevelTable::Sound kNothing{nullptr, 0.0f};
// Fills the second slot in rows with a single opening line; the null text makes LevelsManager skip
// it.
constexpr LevelTable::Line kNoLine{nullptr, 0.0f, 0.0f, false};

// Given in rows 4 and 9; rows that stop before this field take the Adverts default.
constexpr LevelTable::Afterwards kReview = LevelTable::Afterwards::Review;
using Rifle = RifleRole;
using Radio = RadioRole;
using Fire = FireRole;
using Decor = DecorRole;

// time of day, ambience, rifle in hand, wind, effect after the lines,
//     opening lines (text, duration, delay, new sequence),
//     the story objects' parts, what follows the complete panel
// clang-format off
constexpr Row kRows[] = {
    /* 1 */ {kDay, kDayAmbience, kNoRifle, kWind, kNothing,
             {{S::Thirsty, 3.0f, 1.0f, kNew}, {S::NeedWater, 2.0f, 1.0f, kAppend}},
             {.water = true, .openingFlight = true}},
    /* 2 */ {kDay, kDayAmbience, kNoRifle, kWind, {&C::DrinkWater, 0.35f},
             {{S::LastSip, 2.0f, 5.0f, kNew}, {S::SearchMudHouse, 3.0f, 2.0f, kAppend}},
             {.radio = Radio::Crackles}},
    /* 3 */ {kDay, kDayAmbience, kNoRifle, kWind, kNothing,
             {{S::CheckTowers, 3.0f, 2.0f, kNew}, kNoLine},
             {.rifle = Rifle::HiddenOnTower}},
    /* 4 */ {kDay, kDayAmbience, kRifle, kWind, kNothing,
             {{S::IAmHungry, 3.0f, 1.0f, kNew}, {S::KillBird, 3.0f, 0.0f, kAppend}},
             {.fire = Fire::WaitsForBird, .birds = true}, kReview},
    /* 5 */ {kNight, kNightAmbience, kNoRifle, kNoWind, kNothing,
             {{S::Whistles, 3.0f, 1.0f, kNew}, kNoLine},
             {.rifle = Rifle::LyingOnCrate, .fire = Fire::Smoking, .decor = Decor::Works}},
    /* 6 */ {kNight, kNightAmbience, kNoRifle, kNoWind, kNothing,
             {{S::CantSleep, 1.5f, 1.0f, kNew}, {S::HeadForTower, 3.0f, 0.0f, kAppend}},
             {.rifle = Rifle::LyingOnCrate, .fire = Fire::Smoking, .decor = Decor::Gone}},
    /* 7 */ {kNight, kNightAmbience, kNoRifle, kNoWind, kNothing,
             {{S::GrabTheSniper, 2.5f, 1.0f, kNew}, kNoLine},
             {.rifle = Rifle::ToBeTaken, .wideScope = true, .fire = Fire::Smoking, .decor = Decor::Gone}},
    /* 8 */ {kNight, kNightAmbience, kRifle, kNoWind, kNothing,
             {{S::MadeAMistake, 2.5f, 1.0f, kNew}, {S::CheckRadioAgain, 2.0f, 0.0f, kAppend}},
             {.rifle = Rifle::InHand, .radio = Radio::CallsForHelp, .fire = Fire::Smoking, .decor = Decor::Gone}},
    /* 9 */ {kNight, kNightAmbience, kRifle, kNoWind, kNothing,
             {{S::WhatsThatCreature, 4.0f, 1.0f, kNew}, {S::LastNightOfBeast, 2.0f, 1.0f, kAppend}},
             {.fire = Fire::Smoking, .decor = Decor::Gone, .creatureLampLit = false}, kReview},
};
// clang-format on
static_assert(std::size(kRows) == LevelTable::kLevels, "one row per story level");

constexpr Row kUnknownLevel{kNight, kNightAmbience, kNoRifle, kNoWind, kNothing, {kNoLine, kNoLine},
                            {.fire = Fire::Smoking, .decor = Decor::Gone}};
} // namespace

const LevelTable::Row& LevelTable::Of(int level) {
    // Level 1 maps to index 0 and level 9 to index 8; 0 or 10 would leave the array, so they get
    // the fallback row instead.
    if (level < 1 || level > kLevels) return kUnknownLevel;
    return kRows[level - 1];
}
