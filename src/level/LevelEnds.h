#pragma once

#include <string>

/// What story objects end the level through (the level session; a double in tests). Each story object gets
/// it when the scene is built.
class LevelEnds {
public:
    /// The level is complete at once (`delay` <= 0) or after `delay` seconds of game time.
    virtual void Complete(float delay) = 0;
    /// The level is lost at once.
    virtual void Fail() = 0;

    /// Complete through `ends`; without one (an object built outside a level) a warning naming `who`.
    static void Complete(LevelEnds* ends, float delay, const std::string& who);

protected:
    ~LevelEnds() = default;
};
