#pragma once

#include <cstdint>
#include <iterator>

/// The kinds of objective hint. Each kind has a fixed slot, chosen by the object that registers it.
enum class HintType : int32_t {
    None = 0,
    Water = 1,
    DeadBird = 2,
    FlyingBird = 3,
    BoneFire = 4,
    Sniper = 5,
    Radio = 6,
    Whispers = 7,
    MovingDecor = 8,
    WhistleTower = 9,
    DummyLamp = 10,
    Wickmaw = 11,
    FinishPoint = 12,
};

/// Number of HintType values; FinishPoint must stay the last one (the name table checks it).
constexpr int kHintTypeCount = static_cast<int>(HintType::FinishPoint) + 1;

/// Enumerator names, indexed by value (traces and logs).
inline constexpr const char* kHintTypeNames[] = {
    "None",     "Water",       "DeadBird",     "FlyingBird", "BoneFire", "Sniper",      "Radio",
    "Whispers", "MovingDecor", "WhistleTower", "DummyLamp",  "Wickmaw",  "FinishPoint",
};
static_assert(std::size(kHintTypeNames) == kHintTypeCount, "one name per HintType value");

/// Name of `type` as written in the enum ("FlyingBird"); "Unknown" for a value outside it.
constexpr const char* HintTypeName(HintType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kHintTypeCount ? kHintTypeNames[index] : "Unknown";
}
