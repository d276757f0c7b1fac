#pragma once

#include "platform/scene/Behaviour.h"

/// Counts the game time spent in a level (a paused or finished level counts nothing) and adds it to the
/// stored time played when the player leaves the level (the level session banks it) or the game quits.
class PlayClock : public Behaviour {
public:
    /// The stored time played and this level's, not yet stored.
    double SecondsPlayed() const;

    /// Adds the level's time so far to the stored time played.
    void Bank();

    void Update() override;
    void OnApplicationQuit() override;

private:
    double m_pending = 0.0;
};
