#pragma once

#include <ctime>
#include <functional>

/// The calendar time of the machine (seconds since the epoch). Tests may replace the source.
class WallClock {
public:
    static std::time_t Now();
    /// Replaces the time source; an empty function restores the system clock.
    static void SetSource(std::function<std::time_t()> source);
};
