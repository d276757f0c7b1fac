#pragma once

/// How long after scheduling a notification fires.
struct TimeToFire {
    int Days = 0;
    int Hours = 0;
    int Minutes = 0;
};
