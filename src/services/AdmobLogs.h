#pragma once

#include "platform/scene/Behaviour.h"

/// The hidden developer log mode: holding NumberOfTouches fingers (on the desktop, the right and middle
/// mouse buttons together)
/// for more than TouchTimerLimit seconds in all, within LimitedTimeInSeconds of start, stores it on and
/// quits; from the next start the first ad network shows diagnostic toasts.
class AdmobLogs : public Behaviour {
public:
    static inline bool LogsEnabled = false;
    static constexpr const char* LOG_KEY = "Admob_Logs";
    static constexpr const char* kUnlockedToast = "Dev. Mode is Unlocked!";

    int LimitedTimeInSeconds = 10;
    int NumberOfTouches = 3;
    int TouchTimerLimit = 3;

    void Start() override;

private:
    Routine Run();
    Routine WatchGesture();
    /// Fingers on the screen; NumberOfTouches while the desktop's mouse gesture is held.
    int TouchesOnScreen() const;
};
