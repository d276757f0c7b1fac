#include "level/LevelTable.h"

#include "audio/AudioClipSources.h"
#include "core/GameData.h"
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
constexpr LevelTable::Sound kNothing{nullptr, 0.0f};
constexpr LevelTable::Line kNoLine{nullptr, 0.0f, 0.0f, false};
constexpr LevelTable::Afterwards kReview = LevelTable::Afterwards::Review;

// time of day, ambience, rifle, wind, effect after the lines,
//     opening lines (text, duration, delay, new sequence), what follows the complete panel
// clang-format off
constexpr Row kRows[] = {
    /* 1 */ {kDay, kDayAmbience, kNoRifle, kWind, kNothing,
             {{S::Thirsty, 3.0f, 1.0f, kNew}, {S::NeedWater, 2.0f, 1.0f, kAppend}}},
    /* 2 */ {kDay, kDayAmbience, kNoRifle, kWind, {&C::DrinkWater, 0.35f},
             {{S::LastSip, 2.0f, 5.0f, kNew}, {S::SearchMudHouse, 3.0f, 2.0f, kAppend}}},
    /* 3 */ {kDay, kDayAmbience, kNoRifle, kWind, kNothing,
             {{S::CheckTowers, 3.0f, 2.0f, kNew}, kNoLine}},
    /* 4 */ {kDay, kDayAmbience, kRifle, kWind, kNothing,
             {{S::IAmHungry, 3.0f, 1.0f, kNew}, {S::KillBird, 3.0f, 0.0f, kAppend}}, kReview},
    /* 5 */ {kNight, kNightAmbience, kNoRifle, kNoWind, kNothing,
             {{S::Whistles, 3.0f, 1.0f, kNew}, kNoLine}},
    /* 6 */ {kNight, kNightAmbience, kNoRifle, kNoWind, kNothing,
             {{S::CantSleep, 1.5f, 1.0f, kNew}, {S::HeadForTower, 3.0f, 0.0f, kAppend}}},
    /* 7 */ {kNight, kNightAmbience, kNoRifle, kNoWind, kNothing,
             {{S::GrabTheSniper, 2.5f, 1.0f, kNew}, kNoLine}},
    /* 8 */ {kNight, kNightAmbience, kRifle, kNoWind, kNothing,
             {{S::MadeAMistake, 2.5f, 1.0f, kNew}, {S::CheckRadioAgain, 2.0f, 0.0f, kAppend}}},
    /* 9 */ {kNight, kNightAmbience, kRifle, kNoWind, kNothing,
             {{S::WhatsThatCreature, 4.0f, 1.0f, kNew}, {S::LastNightOfBeast, 2.0f, 1.0f, kAppend}}, kReview},
};
// clang-format on
static_assert(std::size(kRows) == LevelTable::kLevels, "one row per story level");
static_assert(LevelTable::kLevels == GameData::kStoryLevels, "the saved progress counts the same levels");

constexpr Row kUnknownLevel{kNight, kNightAmbience, kNoRifle, kNoWind, kNothing, {kNoLine, kNoLine}};
} // namespace

const LevelTable::Row& LevelTable::Of(int level) {
    if (level < 1 || level > kLevels) return kUnknownLevel;
    return kRows[level - 1];
}
