/*
 * Checks that comparing two successive input frames yields a control only when it is down now and
 * was not down before, for keys, pad axes and pad buttons.
 */
#include "ui/KeyBindingCapture.h"

#include "core/input/InputBinding.h"
#include "platform/input/InputFrame.h"

#include <gtest/gtest.h>

TEST(KeyBindingCapture, OnlyANewPressIsTakenAsTheNextControl) {
    InputFrame before, now;
    EXPECT_FALSE(KeyBindingCapture::Pressed(now, before)) << "nothing pressed";

    before.SetKey(KeyCode::Mouse0, true);
    now.SetKey(KeyCode::Mouse0, true);
    EXPECT_FALSE(KeyBindingCapture::Pressed(now, before)) << "the click that opened the row is still held";

    now.SetKey(KeyCode::G, true);
    EXPECT_EQ(KeyBindingCapture::Pressed(now, before)->Text(), "G");

    InputFrame padBefore, padNow;
    // An axis at 0.4 still counts as released, at 0.9 as pressed.
    padBefore.padAxes[static_cast<size_t>(PadAxis::TriggerRight)] = 0.4f;
    padNow.padAxes[static_cast<size_t>(PadAxis::TriggerRight)] = 0.9f;
    EXPECT_EQ(KeyBindingCapture::Pressed(padNow, padBefore)->Text(), "Pad:RightTrigger");
    // The trigger is still a new press here, so the button takes precedence over it.
    padNow.SetPad(PadButton::North, true);
    EXPECT_EQ(KeyBindingCapture::Pressed(padNow, padBefore)->Text(), "Pad:North");
}
