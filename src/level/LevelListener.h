#pragma once

/// How a finished level went, as the level session decided it.
struct LevelOutcome {
    int level = 0;
    /// No level follows: the Next button has nowhere to go.
    bool lastLevel = false;
    /// The next level was unlocked (and saved) by this finish.
    bool unlocked = false;
};

/// Told by the level session when a level starts, is completed or fails (the HUD shows its panels).
class LevelListener {
public:
    /// The player has control of `level`.
    virtual void Started(int level) { (void)level; }
    /// The level-complete moment, before the session unlocks and saves.
    virtual void Completed(const LevelOutcome& outcome) { (void)outcome; }
    virtual void Failed() {}

protected:
    ~LevelListener() = default;
};
