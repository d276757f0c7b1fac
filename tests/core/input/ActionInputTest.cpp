/*
 * Drives the desktop, touch and scripted sources and checks what the default binding table makes
 * of them, as actions with Down, Held and Up and as axis values. An event changes a source at
 * once, but the reader sees it after Input::Sample(), which also moves the frame on; two samples
 * without an event between them therefore mean a control that is still held. Rig wires the sources
 * to one Input, and the case tables hold functions that act on a Rig, so each case can start with
 * a fresh one.
 */
#include "core/input/ActionBindings.h"
#include "core/input/ActionInput.h"
#include "platform/input/DesktopInput.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/TouchControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
// Every source the game has, the default table, and the HUD's touch buttons side by side along the top
// of a 1000 x 500 screen, 100 px each.
struct Rig {
    // The index in this list places the button on the screen and serves as the pointer number in
    // Tap, so both loops must run over the same five names.
    static constexpr const char* kTouchButtons[] = {"Jump", "Interact", "Whistle", "Fire", "Zoom"};

    Rig() {
        touch.SetScreenSize(1000, 500);
        // The rectangle is in fractions of the screen: 0.1 x 0.1 of 1000 x 500 is 100 x 50 px.
        // Fire, at index 3, covers 300 to 400 across.
        for (int i = 0; i < 5; ++i) touch.AddButton(kTouchButtons[i], Rect(0.1f * i, 0.0f, 0.1f, 0.1f));
        input.AddSource(&desktop);
        input.AddSource(&touch);
        input.AddSource(&script);
    }
    // Makes a new reader on each call, so options set on one reader do not reach the next. The
    // last argument is the length of a frame at 60 frames a second.
    ActionInput Actions() const { return ActionInput(input, bindings, 1.0f / 60.0f); }
    // Presses the middle of the named button: for Fire that is (350, 25). The pointer stays down,
    // since nothing here lifts it, and a name not in the list presses nothing.
    void Tap(const std::string& touchButton) {
        for (int i = 0; i < 5; ++i)
            if (touchButton == kTouchButtons[i]) touch.PointerDown(i, Vector2(100.0f * i + 50, 25), true);
    }

    Input input;
    DesktopInput desktop;
    TouchControls touch;
    ScriptedInput script;
    ActionBindings bindings;
};

struct ActionCase {
    const char* what;
    // Run before the first sample, so what it does counts as new in that frame.
    std::function<void(Rig&)> act;
    GameAction action;
};

// The helpers from here on do nothing yet: they return a function that keeps its own copies of the
// arguments and is handed the Rig later, because the case tables are filled before a Rig exists.
std::function<void(Rig&)> Key(KeyCode key) {
    return [key](Rig& r) { r.desktop.KeyChanged(key, true); };
}
std::function<void(Rig&)> Pad(PadButton button) {
    return [button](Rig& r) { r.desktop.PadButtonChanged(button, true); };
}
// Sets the raw axis value, before any dead zone or threshold is applied.
std::function<void(Rig&)> PadAt(PadAxis axis, float value) {
    return [axis, value](Rig& r) { r.desktop.PadAxisChanged(axis, value); };
}
std::function<void(Rig&)> Touch(const char* button) {
    return [button](Rig& r) { r.Tap(button); };
}
// The name may be a button, a key, a pad control or an axis; the value matters for axes and stays
// at 1 for a plain press.
std::function<void(Rig&)> Script(const char* name, float value = 1.0f) {
    return [name, value](Rig& r) { r.script.Hold(name, value); };
}
} // namespace

// Play and the menus share keys (Space jumps and accepts): a control drives one action of each.
TEST(ActionInput, EveryDefaultBindingDrivesItsActionAndNoOtherOfPlayOrOfTheMenus) {
    using A = GameAction;
    // A control used in both play and the menus has a row for each, such as Space for Jump and for
    // Submit, or pad east for Pause and for Cancel. The left stick's up is negative, hence -0.9
    // for MenuUp.
    const ActionCase cases[] = {
        {"Left Shift", Key(KeyCode::LeftShift), A::Run},
        {"Space", Key(KeyCode::Space), A::Jump},
        {"F", Key(KeyCode::F), A::Interact},
        {"E", Key(KeyCode::E), A::Whistle},
        {"left mouse button", Key(KeyCode::Mouse0), A::Fire},
        {"right mouse button", Key(KeyCode::Mouse1), A::Zoom},
        {"H", Key(KeyCode::H), A::Hint},
        {"Escape", Key(KeyCode::Escape), A::Pause},
        {"Return", Key(KeyCode::Return), A::Submit},
        {"keypad Enter", Key(KeyCode::KeypadEnter), A::Submit},
        {"Space in a menu", Key(KeyCode::Space), A::Submit},
        {"Escape in a menu", Key(KeyCode::Escape), A::Cancel},
        {"Up", Key(KeyCode::UpArrow), A::MenuUp},
        {"Down", Key(KeyCode::DownArrow), A::MenuDown},
        {"Left", Key(KeyCode::LeftArrow), A::MenuLeft},
        {"Right", Key(KeyCode::RightArrow), A::MenuRight},
        {"Tab", Key(KeyCode::Tab), A::MenuNext},
        {"pad south in a menu", Pad(PadButton::South), A::Submit},
        {"pad east in a menu", Pad(PadButton::East), A::Cancel},
        {"pad d-pad left", Pad(PadButton::DPadLeft), A::MenuLeft},
        {"pad d-pad right", Pad(PadButton::DPadRight), A::MenuRight},
        {"pad left stick up", PadAt(PadAxis::LeftY, -0.9f), A::MenuUp},
        {"pad left stick right", PadAt(PadAxis::LeftX, 0.9f), A::MenuRight},
        {"pad right shoulder", Pad(PadButton::RightShoulder), A::MenuNext},
        {"scripted pad south", Script("Pad:South"), A::Submit},
        {"pad left shoulder", Pad(PadButton::LeftShoulder), A::Run},
        {"pad left stick click", Pad(PadButton::LeftStick), A::Run},
        {"pad south", Pad(PadButton::South), A::Jump},
        {"pad west", Pad(PadButton::West), A::Interact},
        {"pad north", Pad(PadButton::North), A::Whistle},
        {"pad right trigger", PadAt(PadAxis::TriggerRight, 1.0f), A::Fire},
        {"pad left trigger", PadAt(PadAxis::TriggerLeft, 0.6f), A::Zoom},
        {"pad start", Pad(PadButton::Start), A::Pause},
        {"pad east", Pad(PadButton::East), A::Pause},
        {"touch jump", Touch("Jump"), A::Jump},
        {"touch interact", Touch("Interact"), A::Interact},
        {"touch whistle", Touch("Whistle"), A::Whistle},
        {"touch fire", Touch("Fire"), A::Fire},
        {"touch zoom", Touch("Zoom"), A::Zoom},
        {"scripted Jump button", Script("Jump"), A::Jump},
        {"scripted Fire1 button", Script("Fire1"), A::Fire},
        {"scripted F key", Script("F"), A::Interact},
        {"scripted Left Shift", Script("LeftShift"), A::Run},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Rig for each case, or the control held by the case before would drive its action
        // here too.
        Rig rig;
        c.act(rig);
        rig.input.Sample();
        EXPECT_TRUE(rig.Actions().Down(c.action));
        for (int a = 0; a < kGameActionCount; ++a) {
            GameAction other = static_cast<GameAction>(a);
            // Actions of the other group are skipped, as they may rightly share the control: Space
            // holds Submit while Jump is being checked.
            if (IsMenuAction(other) != IsMenuAction(c.action)) continue;
            EXPECT_EQ(rig.Actions().Held(other), other == c.action) << a;
        }
        // No event comes before this sample, so the control is held into a second frame.
        rig.input.Sample();
        EXPECT_FALSE(rig.Actions().Down(c.action)) << "down only in the first frame";
        EXPECT_TRUE(rig.Actions().Held(c.action));
    }
}

TEST(ActionInput, ShiftTabGoesBackAndShiftAloneDoesNot) {
    Rig rig;
    rig.desktop.KeyChanged(KeyCode::LeftShift, true);
    rig.input.Sample();
    EXPECT_FALSE(rig.Actions().Held(GameAction::MenuPrevious));
    // Shift is already down when Tab arrives, so the pair is complete in this frame and reads as a
    // new press.
    rig.desktop.KeyChanged(KeyCode::Tab, true);
    rig.input.Sample();
    EXPECT_TRUE(rig.Actions().Down(GameAction::MenuPrevious));
    // Tab stays down. Letting go of Shift alone ends MenuPrevious and leaves Tab to hold MenuNext.
    rig.desktop.KeyChanged(KeyCode::LeftShift, false);
    rig.input.Sample();
    EXPECT_FALSE(rig.Actions().Held(GameAction::MenuPrevious)) << "Tab alone";
    EXPECT_TRUE(rig.Actions().Held(GameAction::MenuNext));
    EXPECT_EQ(InputBinding::Parse("Shift+Tab")->Text(), "Shift+Tab");
    EXPECT_FALSE(InputBinding::Parse("Shift+Pad:South")) << "only keys go with Shift";
}

TEST(ActionInput, AnActionIsPressedOnceWhicheverOfItsControlsComeAndGo) {
    Rig rig;
    rig.desktop.KeyChanged(KeyCode::F, true);
    rig.input.Sample();
    // Down belongs to the action and not to the control: Interact was already held by F, so the
    // pad's button brings no second press.
    rig.desktop.PadButtonChanged(PadButton::West, true);
    rig.input.Sample();
    EXPECT_FALSE(rig.Actions().Down(GameAction::Interact)) << "a second control on a held action";
    // One of two controls is let go. Up has to wait until the last one is released.
    rig.desktop.KeyChanged(KeyCode::F, false);
    rig.input.Sample();
    EXPECT_FALSE(rig.Actions().Up(GameAction::Interact)) << "still held by the pad";
    rig.desktop.PadButtonChanged(PadButton::West, false);
    rig.input.Sample();
    EXPECT_TRUE(rig.Actions().Up(GameAction::Interact));

    // A key tapped between two frames still presses, and lets go in the next frame.
    rig.desktop.KeyChanged(KeyCode::F, true);
    // Both changes reach the source before a sample. The press must not cancel out, so it is seen
    // in this frame and the release in the next.
    rig.desktop.KeyChanged(KeyCode::F, false);
    rig.input.Sample();
    EXPECT_TRUE(rig.Actions().Down(GameAction::Interact));
    rig.input.Sample();
    EXPECT_TRUE(rig.Actions().Up(GameAction::Interact));
}

TEST(ActionInput, EveryDefaultBindingDrivesItsAxis) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> act;
        GameAxis axis;
        float value;
    };
    using X = GameAxis;
    // A stick at 0.6 reads 0.5, which fits a dead zone of 0.2 with the rest stretched over the
    // full range: (0.6 - 0.2) / (1 - 0.2) = 0.5. A stick at 0.1 lies inside that zone and reads 0.
    const Case cases[] = {
        {"W is forward", Key(KeyCode::W), X::Vertical, 1.0f},
        {"S is back", Key(KeyCode::S), X::Vertical, -1.0f},
        {"up arrow is forward", Key(KeyCode::UpArrow), X::Vertical, 1.0f},
        {"down arrow is back", Key(KeyCode::DownArrow), X::Vertical, -1.0f},
        {"D is right", Key(KeyCode::D), X::Horizontal, 1.0f},
        {"A is left", Key(KeyCode::A), X::Horizontal, -1.0f},
        {"right arrow is right", Key(KeyCode::RightArrow), X::Horizontal, 1.0f},
        {"left arrow is left", Key(KeyCode::LeftArrow), X::Horizontal, -1.0f},
        {"left stick forward", PadAt(PadAxis::LeftY, -1.0f), X::Vertical, 1.0f},
        {"left stick right", PadAt(PadAxis::LeftX, 1.0f), X::Horizontal, 1.0f},
        {"left stick drift is ignored", PadAt(PadAxis::LeftX, 0.1f), X::Horizontal, 0.0f},
        {"left stick past the dead zone, rescaled", PadAt(PadAxis::LeftX, 0.6f), X::Horizontal, 0.5f},
        {"touch stick dragged up", [](Rig& r) {
             // The finger goes down on the left part of the screen and moves 60 px up, from 400 to
             // 340. Screen y grows downwards, so a smaller y is forward, and this distance is
             // enough for the full 1.
             r.touch.PointerDown(9, Vector2(100, 400), true);
             r.touch.PointerMove(9, Vector2(100, 340));
         }, X::Vertical, 1.0f},
        {"scripted Horizontal", Script("Horizontal", 0.5f), X::Horizontal, 0.5f},
        {"scripted Vertical", Script("Vertical", -1.0f), X::Vertical, -1.0f},
        {"mouse right, 10 px per unit", [](Rig& r) { r.desktop.MouseMoved(20.0f, 0.0f); }, X::MouseX, 2.0f},
        {"mouse up is positive", [](Rig& r) { r.desktop.MouseMoved(0.0f, -10.0f); }, X::MouseY, 1.0f},
        {"look pad dragged right", [](Rig& r) {
             // On the right part of the screen a drag looks around. It uses the mouse's measure of
             // 10 px per unit, so 20 px give 2, beyond the range of a stick.
             r.touch.PointerDown(9, Vector2(600, 200), true);
             r.touch.PointerMove(9, Vector2(620, 200));
         }, X::MouseX, 2.0f},
        {"look pad dragged up", [](Rig& r) {
             // 10 px towards the top of the screen read as plus 1, the same sign as the mouse
             // moved up.
             r.touch.PointerDown(9, Vector2(600, 200), true);
             r.touch.PointerMove(9, Vector2(600, 190));
         }, X::MouseY, 1.0f},
        {"scripted look is unclamped", Script("Mouse X", 3.0f), X::MouseX, 3.0f},
        {"sources add up and clamp", [](Rig& r) {
             // The sum would be 1 + 1 = 2; movement is cut back to 1.
             r.desktop.KeyChanged(KeyCode::D, true);
             r.script.Hold("Horizontal", 1.0f);
         }, X::Horizontal, 1.0f},
        {"two keys the same way count once", [](Rig& r) {
             r.desktop.KeyChanged(KeyCode::D, true);
             r.desktop.KeyChanged(KeyCode::RightArrow, true);
             // The opposite push shows how the keys were counted: 1 - 1 = 0. Had D and the right
             // arrow counted separately, the result would be 2 - 1 = 1.
             r.script.Hold("Horizontal", -1.0f);
         }, X::Horizontal, 0.0f},
        {"opposite keys cancel", [](Rig& r) {
             r.desktop.KeyChanged(KeyCode::W, true);
             r.desktop.KeyChanged(KeyCode::S, true);
         }, X::Vertical, 0.0f},
        {"wheel turned away, two steps", [](Rig& r) { r.desktop.WheelTurned(2.0f); }, X::Scroll, 2.0f},
        {"wheel turned back, half a step", [](Rig& r) { r.desktop.WheelTurned(-0.5f); }, X::Scroll, -0.5f},
        {"up arrow scrolls up a step", Key(KeyCode::UpArrow), X::Scroll, 1.0f},
        {"down arrow scrolls down a step", Key(KeyCode::DownArrow), X::Scroll, -1.0f},
        {"pad d-pad up", Pad(PadButton::DPadUp), X::Scroll, 1.0f},
        {"pad d-pad down", Pad(PadButton::DPadDown), X::Scroll, -1.0f},
        {"scripted Scroll", Script("Scroll", -3.0f), X::Scroll, -3.0f},
    };
    for (const Case& c : cases) {
        Rig rig;
        c.act(rig);
        rig.input.Sample();
        // Compared with a small tolerance, because the rescaled stick value is the outcome of
        // float arithmetic.
        EXPECT_FLOAT_EQ(rig.Actions().Axis(c.axis), c.value) << c.what;
    }
}

// A held key or d-pad scrolls one step when it goes down, not every frame; the wheel's steps are the
// frame's own and do not carry over.
TEST(ActionInput, ScrollStepsComeOncePerPressAndPerWheelTurn) {
    Rig rig;
    rig.desktop.KeyChanged(KeyCode::DownArrow, true);
    // The key steps -1 and the wheel +1, so the frame adds up to 0.
    rig.desktop.WheelTurned(1.0f);
    rig.input.Sample();
    EXPECT_FLOAT_EQ(rig.Actions().Axis(GameAxis::Scroll), 0.0f) << "the key's step down and the wheel's up";
    // Nothing new happens before this sample. A repeating key would give -1 here and a wheel that
    // carried over would give 1.
    rig.input.Sample();
    EXPECT_FLOAT_EQ(rig.Actions().Axis(GameAxis::Scroll), 0.0f) << "held and not turned";
    // One control is let go and another pressed in the same frame. The d-pad's press counts as a
    // step of its own although the arrow was held until now.
    rig.desktop.KeyChanged(KeyCode::DownArrow, false);
    rig.desktop.PadButtonChanged(PadButton::DPadDown, true);
    rig.input.Sample();
    EXPECT_FLOAT_EQ(rig.Actions().Axis(GameAxis::Scroll), -1.0f) << "another control pressed";
}

TEST(ActionInput, TriggersPressPastHalfWay) {
    Rig rig;
    rig.desktop.PadAxisChanged(PadAxis::TriggerRight, 0.4f);
    rig.input.Sample();
    EXPECT_FALSE(rig.Actions().Held(GameAction::Fire));
    // Crossing half way, from 0.4 to 0.6, is what makes the press; the trigger need not be at rest
    // in between.
    rig.desktop.PadAxisChanged(PadAxis::TriggerRight, 0.6f);
    rig.input.Sample();
    EXPECT_TRUE(rig.Actions().Down(GameAction::Fire));
}

TEST(ActionInput, LookOptionsInvertTheVerticalLookAndScaleOnlyThePad) {
    Rig rig;
    rig.desktop.PadAxisChanged(PadAxis::RightX, 1.0f);
    rig.desktop.PadAxisChanged(PadAxis::RightY, 1.0f);
    rig.input.Sample();
    ActionInput plain = rig.Actions();
    ActionInput changed = rig.Actions();
    // The first argument multiplies the pad's look and the second turns the vertical look round.
    // Sideways look therefore changes by 2 and vertical look by -2, while the plain reader on the
    // same sample keeps its values.
    changed.SetLookOptions(2.0f, true);
    EXPECT_FLOAT_EQ(changed.Axis(GameAxis::MouseX), 2.0f * plain.Axis(GameAxis::MouseX));
    EXPECT_FLOAT_EQ(changed.Axis(GameAxis::MouseY), -2.0f * plain.Axis(GameAxis::MouseY));

    Rig mouse;
    // 20 px down read as -2 without options. Inverted they give 2; had the speed of 3 applied to
    // the mouse as well, it would be 6.
    mouse.desktop.MouseMoved(0.0f, 20.0f);
    mouse.input.Sample();
    ActionInput fast = mouse.Actions();
    fast.SetLookOptions(3.0f, true);
    EXPECT_FLOAT_EQ(fast.Axis(GameAxis::MouseY), -mouse.Actions().Axis(GameAxis::MouseY))
        << "the pad speed leaves the mouse alone";
}
