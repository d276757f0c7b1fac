#include "core/input/ActionLatches.h"

#include <gtest/gtest.h>

// Frame by frame: whether the control was pressed, a release by the game after sampling, and what every
// reader of that frame sees.
TEST(ActionLatches, APressFlipsTheLatchOnceAFrameAndALetGoReadsUpInTheNextFrame) {
    struct Frame {
        bool pressed;
        bool release;
        bool on, turnedOn, turnedOff;
    };
    const Frame frames[] = {
        {false, false, false, false, false},
        {true, false, true, true, false},   // the press latches
        {false, false, true, false, false}, // held on with the control up
        {true, false, false, false, true},  // the next press lets go
        {true, false, true, true, false},
        {false, true, false, false, false}, // the game lets go (an empty stamina pool)
        {false, false, false, false, true}, // read as Up a frame later
        {false, true, false, false, false}, // letting go of a latch that is off does nothing
        {false, false, false, false, false},
    };
    ActionLatches latches;
    int64_t frame = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(frame);
        latches.Sample(GameAction::Run, f.pressed, frame);
        // A second reader in the same frame sees the same edges.
        latches.Sample(GameAction::Run, f.pressed, frame);
        if (f.release) latches.Release(GameAction::Run);
        EXPECT_EQ(latches.On(GameAction::Run), f.on);
        EXPECT_EQ(latches.TurnedOn(GameAction::Run), f.turnedOn);
        EXPECT_EQ(latches.TurnedOff(GameAction::Run), f.turnedOff);
        EXPECT_FALSE(latches.On(GameAction::Zoom)) << "each action has its own latch";
        ++frame;
    }
}
