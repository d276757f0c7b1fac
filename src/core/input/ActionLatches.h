#pragma once

#include "core/input/GameAction.h"

#include <array>
#include <cstddef>
#include <cstdint>

/// Actions the player toggles instead of holding: a press latches the action on, the next press lets it
/// go. Each latch turns once a frame at most, so every reader in a frame sees the same edges. An engine
/// asset; ActionInput reads it for the actions the player's settings toggle.
class ActionLatches {
public:
    /// Brings `action`'s latch to `frame`: on the frame's first call a press (`pressed`) flips it.
    void Sample(GameAction action, bool pressed, int64_t frame);
    /// Lets the latch go: it reads released from the next frame on, with its Up in that frame.
    void Release(GameAction action);
    /// Forgets the latch (the action is held again, not toggled).
    void Clear(GameAction action) { m_latches[Index(action)] = {}; }

    bool On(GameAction action) const { return m_latches[Index(action)].on; }
    bool TurnedOn(GameAction action) const { return m_latches[Index(action)].turnedOn; }
    bool TurnedOff(GameAction action) const { return m_latches[Index(action)].turnedOff; }

private:
    struct Latch {
        bool on = false;
        bool turnedOn = false;
        bool turnedOff = false;
        bool releasing = false;
        int64_t frame = -1;
    };
    static size_t Index(GameAction action) { return static_cast<size_t>(action); }

    std::array<Latch, kGameActionCount> m_latches{};
};
