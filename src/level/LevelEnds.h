#pragma once

/// What story objects end the level through (the level session; a double in tests).
class LevelEnds {
public:
    /// The level is complete at once (`delay` <= 0) or after `delay` seconds of game time.
    virtual void Complete(float delay) = 0;
    /// The level is lost at once.
    virtual void Fail() = 0;

protected:
    ~LevelEnds() = default;
};
