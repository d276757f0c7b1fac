#pragma once

/// The `scare` trace event of level 5's scare: which stage was reached ("entered", "seen", "decor_swing",
/// "decor_settle", "decor_flee") and when, as "levelTime" (scaled seconds since the scene loaded).
class ScareTrace {
public:
    static void Stage(const char* stage);
};
