/*
 * Flips latches on presses and gives each change an edge that lasts until the next frame's Sample.
 */
#include "core/input/ActionLatches.h"

void ActionLatches::Sample(GameAction action, bool pressed, int64_t frame) {
    Latch& latch = m_latches[Index(action)];
    if (latch.frame == frame) return;
    latch.frame = frame;
    latch.turnedOn = false;
    // Delivers the Up of an earlier Release; a press in this same frame then sets both edges.
    latch.turnedOff = latch.releasing;
    latch.releasing = false;
    if (!pressed) return;
    latch.on = !latch.on;
    if (latch.on)
        latch.turnedOn = true;
    else
        latch.turnedOff = true;
}

void ActionLatches::Release(GameAction action) {
    Latch& latch = m_latches[Index(action)];
    if (!latch.on) return;
    latch.on = false;
    latch.releasing = true;
}
