/*
 * Feeds raw device events into input sources and checks what the sampled frame shows of them. A
 * source collects changes between frames, and Input::Sample turns them into the next frame, so the
 * tests push events, sample, and then read Current, Previous or the GetKey family. An edge such as
 * down or up shows for a single sample, which is why several tests sample twice. Touch controls
 * are one more source added to the same Input; they take positions in pixels with y growing
 * downwards.
 */
#include "platform/input/Input.h"
#include "platform/input/DesktopInput.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/TouchControls.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// The input is given the addresses of its sibling members, so a rig has to stay where it was
// built: a copy's input would still point at the first rig's sources. Although input is declared
// first, the constructor body runs only once both sources exist.
struct Rig {
    Rig() {
        input.AddSource(&desktop);
        input.AddSource(&script);
    }
    Input input;
    DesktopInput desktop;
    ScriptedInput script;
};
} // namespace

TEST(InputLayer, KeysReportDownAndUpOnlyInTheFrameOfTheChange) {
    Rig rig;
    rig.desktop.KeyChanged(KeyCode::F, true);
    rig.input.Sample();
    EXPECT_TRUE(rig.input.GetKeyDown(KeyCode::F));
    EXPECT_TRUE(rig.input.GetKey(KeyCode::F));
    // No event arrives between the two samples, so the key stays held while its down edge is gone.
    rig.input.Sample();
    EXPECT_FALSE(rig.input.GetKeyDown(KeyCode::F));
    EXPECT_TRUE(rig.input.GetKey(KeyCode::F));
    rig.desktop.KeyChanged(KeyCode::F, false);
    rig.input.Sample();
    EXPECT_TRUE(rig.input.GetKeyUp(KeyCode::F));
}

TEST(InputLayer, ChangesBetweenTwoFramesAreQueuedSoNoPressIsLost) {
    using Held = std::function<bool(const InputFrame&)>;
    // Each predicate reads one control out of one frame, so the same one can be put to the current
    // and the previous frame.
    const Held f = [](const InputFrame& frame) { return frame.Key(KeyCode::F); };
    const Held west = [](const InputFrame& frame) { return frame.Pad(PadButton::West); };
    // Frame by frame after the changes: "HD" pressed, "H" held, "-U" released, "-" up.
    auto frames = [](const std::function<void(DesktopInput&)>& changes, const Held& held, int count) {
        // Each run gets its own rig, and all its changes arrive before the first Sample. The
        // string therefore shows how the queued changes are spread over the following frames.
        Rig rig;
        changes(rig.desktop);
        std::string out;
        for (int i = 0; i < count; ++i) {
            rig.input.Sample();
            // Edges are worked out here from the held state of two neighbouring frames, which
            // serves keys and pad buttons alike.
            bool now = held(rig.input.Current()), before = held(rig.input.Previous());
            // Each frame adds its letters and a space, so expected strings end in a space. Held
            // now but not before gives "HD ", held in neither gives "- ".
            out += std::string(now ? "H" : "-") + (now && !before ? "D" : "") + (!now && before ? "U" : "") +
                   " ";
        }
        return out;
    };
    auto tap = [](DesktopInput& d) {
        d.KeyChanged(KeyCode::F, true);
        d.KeyChanged(KeyCode::F, false);
    };
    // A frame can show only one state of a key, so a press and release made in the same gap need
    // two frames. The third frame is idle.
    EXPECT_EQ(frames(tap, f, 3), "HD -U - ") << "a tap between frames is down once, then up";
    // Four queued changes take four frames. The up frame between the two presses is what makes the
    // second one count as a new press.
    EXPECT_EQ(frames([&](DesktopInput& d) { tap(d), tap(d); }, f, 5), "HD -U HD -U - ")
        << "two taps, two presses";
    EXPECT_EQ(frames(
                  [](DesktopInput& d) {
                      d.PadButtonChanged(PadButton::West, true), d.PadButtonChanged(PadButton::West, false);
                  },
                  west, 3),
              "HD -U - ")
        << "pad buttons queue too";
    // The second press finds the key already down, so frame two shows it held without a D.
    EXPECT_EQ(
        frames([](DesktopInput& d) { d.KeyChanged(KeyCode::F, true), d.KeyChanged(KeyCode::F, true); }, f, 2),
        "HD H ")
        << "a repeated press is no new press";
    // Neither the press nor the release may surface later, so both frames read as plainly up.
    EXPECT_EQ(frames([&](DesktopInput& d) { tap(d), d.ReleaseAll(); }, f, 2), "- - ")
        << "release all drops the queue";
}

TEST(InputLayer, EachSourceReportsItsRawState) {
    // One row: act runs before a single Sample, and check looks at the frame that comes out of it.
    struct Case {
        const char* what;
        std::function<void(Rig&)> act;
        std::function<bool(const Input&)> check;
    };
    // Some rows also check that raw state does not spill over: the pad's West does not press F, a
    // scripted "Jump" does not press Space, and a scripted "Horizontal" leaves "Vertical" at 0.
    const Case cases[] = {
        {"keys by code", [](Rig& r) { r.desktop.KeyChanged(KeyCode::W, true); },
         [](const Input& i) { return i.GetKey(KeyCode::W) && !i.GetKey(KeyCode::S); }},
        {"mouse buttons are keys", [](Rig& r) { r.desktop.KeyChanged(KeyCode::Mouse1, true); },
         [](const Input& i) { return i.GetKeyDown(KeyCode::Mouse1); }},
        {"mouse motion in pixels, y down", [](Rig& r) { r.desktop.MouseMoved(20.0f, -10.0f); },
         [](const Input& i) {
             return i.Current().mouseMotion.x == 20.0f && i.Current().mouseMotion.y == -10.0f;
         }},
        {"sticks as the pad reports them, drift included",
         [](Rig& r) {
             r.desktop.PadAxisChanged(PadAxis::LeftY, -1.0f);
             r.desktop.PadAxisChanged(PadAxis::RightX, 0.1f);
         },
         [](const Input& i) {
             // Exact comparison works because the values come through unscaled. The small 0.1
             // shows that no dead zone is applied at this level.
             return i.Current().Pad(PadAxis::LeftY) == -1.0f && i.Current().Pad(PadAxis::RightX) == 0.1f;
         }},
        {"triggers", [](Rig& r) { r.desktop.PadAxisChanged(PadAxis::TriggerRight, 0.75f); },
         [](const Input& i) { return i.Current().Pad(PadAxis::TriggerRight) == 0.75f; }},
        {"pad buttons", [](Rig& r) { r.desktop.PadButtonChanged(PadButton::West, true); },
         [](const Input& i) { return i.Current().Pad(PadButton::West) && !i.GetKey(KeyCode::F); }},
        {"script holds an axis, unclamped", [](Rig& r) { r.script.Hold("Horizontal", 1.5f); },
         [](const Input& i) { return i.GetAxis("Horizontal") == 1.5f && i.GetAxis("Vertical") == 0.0f; }},
        {"script holds a button", [](Rig& r) { r.script.Hold("Jump"); },
         [](const Input& i) { return i.GetButtonDown("Jump") && !i.GetKey(KeyCode::Space); }},
        {"script holds a key", [](Rig& r) { r.script.Hold("LeftShift"); },
         [](const Input& i) { return i.GetKeyDown(KeyCode::LeftShift); }},
        {"script touches", [](Rig& r) { r.script.SetTouches(2); },
         [](const Input& i) { return i.TouchCount() == 2; }},
    };
    for (const Case& c : cases) {
        // Held controls stay held across samples, so a shared rig would carry one row's state into
        // the next.
        Rig rig;
        c.act(rig);
        rig.input.Sample();
        EXPECT_TRUE(c.check(rig.input)) << c.what;
    }
}

TEST(InputLayer, MouseMotionCountsOnceAndReleaseAllClearsEverything) {
    Rig rig;
    rig.desktop.MouseMoved(10.0f, 0.0f);
    rig.desktop.KeyChanged(KeyCode::W, true);
    rig.desktop.PadAxisChanged(PadAxis::LeftX, 0.8f);
    rig.input.Sample();
    EXPECT_EQ(rig.input.Current().mouseMotion.x, 10.0f);
    // Motion is an amount used up by one sample, while the key is a state that lasts until its
    // release.
    rig.input.Sample();
    EXPECT_EQ(rig.input.Current().mouseMotion.x, 0.0f);
    EXPECT_TRUE(rig.input.GetKey(KeyCode::W));
    // W was held in the last frame, so clearing it shows up as an ordinary release edge in the
    // next sample. The axis drops back to 0 with it.
    rig.desktop.ReleaseAll();
    rig.input.Sample();
    EXPECT_TRUE(rig.input.GetKeyUp(KeyCode::W));
    EXPECT_EQ(rig.input.Current().Pad(PadAxis::LeftX), 0.0f);
    // An unknown name is reported through the return value.
    EXPECT_FALSE(rig.script.Hold("NoSuchThing"));
}

#include "platform/input/TouchControls.h"

TEST(InputLayer, TouchControlsReportStickLookAndButtonsWithFingerOrMouse) {
    TouchControls touch;
    touch.SetScreenSize(1000, 500);
    // The rectangle is in fractions of the screen. On 1000 by 500 it covers x 850 to 950 and y 300
    // to 375, so the press at (900, 340) lands inside.
    touch.AddButton("Interact", Rect(0.85f, 0.6f, 0.1f, 0.15f));
    Input input;
    input.AddSource(&touch);

    // Stick: drag up from where the finger lands (the knob reaches 1 at 12 % of the screen height).
    ASSERT_TRUE(touch.PointerDown(1, Vector2(100, 400), true));
    // The finger moves 60 px, which is 12 % of 500, so the stick just reaches 1. Up counts as
    // positive although the screen y falls from 400 to 340.
    touch.PointerMove(1, Vector2(100, 340));
    // Look pad with the mouse: 20 px right, and no touch is counted for it.
    ASSERT_TRUE(touch.PointerDown(0, Vector2(600, 200), false));
    touch.PointerMove(0, Vector2(620, 200));
    // Button with a second finger.
    ASSERT_TRUE(touch.PointerDown(2, Vector2(900, 340), true));
    input.Sample();
    EXPECT_FLOAT_EQ(input.Current().touchStick.y, 1.0f);
    EXPECT_FLOAT_EQ(input.Current().touchLook.x, 20.0f);
    EXPECT_TRUE(input.Current().TouchButton("Interact"));
    // Pointers 1 and 2 went down as fingers. Pointer 0 passed false as the last argument and is
    // left out of the count.
    EXPECT_EQ(input.TouchCount(), 2);

    // Pointer 0 stays down on purpose of the look check below: its press lasts, but its 20 px must
    // not be reported again.
    touch.PointerUp(1, Vector2(100, 340));
    touch.PointerUp(2, Vector2(900, 340));
    input.Sample();
    EXPECT_EQ(input.Current().touchStick.y, 0.0f);
    EXPECT_EQ(input.Current().touchLook.x, 0.0f) << "look motion counts once";
    EXPECT_FALSE(input.Current().TouchButton("Interact"));
    EXPECT_TRUE(input.Previous().TouchButton("Interact"));

    EXPECT_TRUE(touch.SetButtonVisible("Interact", false));
    // The press may still be taken by something other than the hidden button. The check fails only
    // if it is accepted and the first button ends up held.
    EXPECT_FALSE(touch.PointerDown(3, Vector2(900, 340), true) && touch.Buttons()[0].held);
    // The same spot took hold of the stick earlier, so the refusal comes from the controls being
    // disabled.
    touch.SetEnabled(false);
    EXPECT_FALSE(touch.PointerDown(4, Vector2(100, 400), true));
}

#include "platform/window/ScancodeMap.h"

TEST(InputLayer, PhysicalKeysMapToTheGamesKeys) {
    struct Case {
        int scancode;
        KeyCode key;
    };
    // Alpha0 sits nine codes after Alpha1, at 39 against 30, so digits cannot be mapped by
    // counting up from zero. The last two rows show that codes without a key, 0 as well as 300,
    // give None.
    for (Case c : {Case{4, KeyCode::A}, Case{26, KeyCode::W}, Case{9, KeyCode::F}, Case{8, KeyCode::E},
                   Case{44, KeyCode::Space}, Case{225, KeyCode::LeftShift}, Case{30, KeyCode::Alpha1},
                   Case{39, KeyCode::Alpha0}, Case{41, KeyCode::Escape}, Case{68, KeyCode::F11},
                   Case{82, KeyCode::UpArrow}, Case{0, KeyCode::None}, Case{300, KeyCode::None}})
        EXPECT_EQ(KeyFromScancode(c.scancode), c.key) << c.scancode;
}

TEST(InputLayer, AFreeMouseMovingOverTheControlsWithoutPressingMovesNothing) {
    TouchControls touch;
    touch.SetScreenSize(1000, 500);
    Input input;
    input.AddSource(&touch);
    const int mouse = -1;
    // These moves cross the stick's side and the look side without any PointerDown. A pointer that
    // holds no control must leave both alone, or merely passing over them would steer.
    touch.PointerMove(mouse, Vector2(100, 400));
    touch.PointerMove(mouse, Vector2(150, 300));
    touch.PointerMove(mouse, Vector2(700, 200));
    input.Sample();
    EXPECT_EQ(input.Current().touchStick.x, 0.0f);
    EXPECT_EQ(input.Current().touchStick.y, 0.0f);
    EXPECT_EQ(input.Current().touchLook.x, 0.0f);
    EXPECT_FALSE(touch.StickHeld());
    ASSERT_TRUE(touch.PointerDown(mouse, Vector2(100, 400), false));
    EXPECT_TRUE(touch.StickHeld()) << "the mouse can hold the stick too";
}

TEST(InputLayer, TheLastDeviceUsedIsTheOneOfTheLatestPressMotionPushOrFinger) {
    struct Case {
        const char* what;
        std::function<void(Rig&, TouchControls&)> act;
        InputDevice expected;
    };
    // Rows marked as nobody, and the mouse on a control, expect KeyboardMouse because the loop
    // starts from the keyboard and they must not change that. A push of -0.9 counts as use, a
    // drift of 0.2 does not.
    const Case cases[] = {
        {"a key", [](Rig& r, TouchControls&) { r.desktop.KeyChanged(KeyCode::W, true); }, InputDevice::KeyboardMouse},
        {"a mouse button", [](Rig& r, TouchControls&) { r.desktop.KeyChanged(KeyCode::Mouse0, true); },
         InputDevice::KeyboardMouse},
        {"mouse motion", [](Rig& r, TouchControls&) { r.desktop.MouseMoved(3.0f, 0.0f); }, InputDevice::KeyboardMouse},
        {"a pad button", [](Rig& r, TouchControls&) { r.desktop.PadButtonChanged(PadButton::South, true); },
         InputDevice::Gamepad},
        {"a stick pushed", [](Rig& r, TouchControls&) { r.desktop.PadAxisChanged(PadAxis::LeftX, -0.9f); },
         InputDevice::Gamepad},
        {"stick drift is nobody", [](Rig& r, TouchControls&) { r.desktop.PadAxisChanged(PadAxis::RightY, 0.2f); },
         InputDevice::KeyboardMouse},
        {"a finger anywhere", [](Rig&, TouchControls& t) { t.FingerDown(); }, InputDevice::Touch},
        {"a finger on a control", [](Rig&, TouchControls& t) { t.PointerDown(1, Vector2(100, 400), true); },
         InputDevice::Touch},
        {"the mouse on a control is no touch", [](Rig&, TouchControls& t) { t.PointerDown(-1, Vector2(100, 400), false); },
         InputDevice::KeyboardMouse},
        {"a scripted touch", [](Rig& r, TouchControls&) { r.script.SetTouches(1); }, InputDevice::Touch},
        {"a scripted named axis is nobody", [](Rig& r, TouchControls&) { r.script.Hold("Horizontal"); },
         InputDevice::KeyboardMouse},
    };
    for (const Case& c : cases) {
        Rig rig;
        TouchControls touch;
        touch.SetScreenSize(1000, 500);
        rig.input.AddSource(&touch);
        EXPECT_EQ(rig.input.LastDevice(), InputDevice::None);
        // Start from the keyboard, then act.
        rig.desktop.KeyChanged(KeyCode::E, true);
        rig.input.Sample();
        // The key is let go again before the row acts, so it cannot be what decides the device
        // afterwards.
        rig.desktop.KeyChanged(KeyCode::E, false);
        rig.input.Sample();
        c.act(rig, touch);
        rig.input.Sample();
        EXPECT_EQ(rig.input.LastDevice(), c.expected) << c.what;
        // Holding on changes nothing; a fresh key press hands over again.
        rig.input.Sample();
        EXPECT_EQ(rig.input.LastDevice(), c.expected) << c.what << ", held";
    }
}

TEST(InputLayer, ControlsOutOfUseIgnoreTheMouseAndAFingerBringsThemBack) {
    TouchControls touch;
    touch.SetScreenSize(1000, 500);
    touch.AddButton("Jump", Rect(0.85f, 0.6f, 0.1f, 0.2f));
    ASSERT_TRUE(touch.PointerDown(1, Vector2(100, 400), true));
    // Finger 1 is still down on the stick here, and leaving use has to drop that hold without
    // waiting for a PointerUp.
    touch.SetInUse(false);
    EXPECT_FALSE(touch.StickHeld()) << "going out of use lets go";
    // The button covers x 850 to 950 and y 300 to 400, so this press would hit it. The mouse is
    // refused and does not bring the controls back, while a finger on the same spot does both at
    // once.
    EXPECT_FALSE(touch.PointerDown(-1, Vector2(900, 350), false));
    EXPECT_FALSE(touch.InUse());
    EXPECT_TRUE(touch.PointerDown(2, Vector2(900, 350), true)) << "the first touch already works";
    EXPECT_TRUE(touch.InUse());
}
