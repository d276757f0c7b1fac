#pragma once

#include "EngineFixture.h"

#include "level/LevelEnds.h"

#include <string>

/// A level-session double for story objects built alone: records how they end the level ("complete 7").
struct RecordingLevelEnds final : LevelEnds {
    void Complete(float delay) override { calls.Add("complete " + std::to_string(static_cast<int>(delay))); }
    void Fail() override { calls.Add("failed"); }
    CallLog calls;
};
