#include "platform/input/DesktopInput.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

namespace {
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
    rig.input.Sample();
    EXPECT_FALSE(rig.input.GetKeyDown(KeyCode::F));
    EXPECT_TRUE(rig.input.GetKey(KeyCode::F));
    rig.desktop.KeyChanged(KeyCode::F, false);
    rig.input.Sample();
    EXPECT_TRUE(rig.input.GetKeyUp(KeyCode::F));
}

TEST(InputLayer, EachSourceMapsToTheNamedAxesButtonsAndKeys) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> act;
        std::function<bool(const Input&)> check;
    };
    const Case cases[] = {
        {"W is forward", [](Rig& r) { r.desktop.KeyChanged(KeyCode::W, true); },
         [](const Input& i) { return i.GetAxis("Vertical") == 1.0f; }},
        {"Left arrow is left", [](Rig& r) { r.desktop.KeyChanged(KeyCode::LeftArrow, true); },
         [](const Input& i) { return i.GetAxis("Horizontal") == -1.0f; }},
        {"Space is Jump", [](Rig& r) { r.desktop.KeyChanged(KeyCode::Space, true); },
         [](const Input& i) { return i.GetButtonDown("Jump"); }},
        {"mouse motion is look, 10 px per unit, up is positive",
         [](Rig& r) { r.desktop.MouseMoved(20.0f, -10.0f); },
         [](const Input& i) { return i.GetAxis("Mouse X") == 2.0f && i.GetAxis("Mouse Y") == 1.0f; }},
        {"left stick forward is Vertical", [](Rig& r) { r.desktop.PadAxisChanged(DesktopInput::Stick::LeftY, -1.0f); },
         [](const Input& i) { return i.GetAxis("Vertical") == 1.0f; }},
        {"small stick drift is ignored", [](Rig& r) { r.desktop.PadAxisChanged(DesktopInput::Stick::LeftX, 0.1f); },
         [](const Input& i) { return i.GetAxis("Horizontal") == 0.0f; }},
        {"right trigger fires", [](Rig& r) { r.desktop.PadAxisChanged(DesktopInput::Stick::TriggerRight, 1.0f); },
         [](const Input& i) { return i.GetMouseButton(0); }},
        {"pad west interacts", [](Rig& r) { r.desktop.PadButtonChanged(DesktopInput::PadButton::West, true); },
         [](const Input& i) { return i.GetKeyDown(KeyCode::F); }},
        {"script holds an axis", [](Rig& r) { r.script.Hold("Horizontal", 0.5f); },
         [](const Input& i) { return i.GetAxis("Horizontal") == 0.5f; }},
        {"script touches", [](Rig& r) { r.script.SetTouches(2); }, [](const Input& i) { return i.TouchCount() == 2; }},
        {"sources add up and clamp", [](Rig& r) {
             r.desktop.KeyChanged(KeyCode::D, true);
             r.script.Hold("Horizontal", 1.0f);
         }, [](const Input& i) { return i.GetAxis("Horizontal") == 1.0f; }},
    };
    for (const Case& c : cases) {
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
    rig.input.Sample();
    EXPECT_EQ(rig.input.GetAxis("Mouse X"), 1.0f);
    rig.input.Sample();
    EXPECT_EQ(rig.input.GetAxis("Mouse X"), 0.0f);
    rig.desktop.ReleaseAll();
    rig.input.Sample();
    EXPECT_EQ(rig.input.GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(rig.script.Hold("NoSuchThing"));
}

#include "platform/input/TouchControls.h"

TEST(InputLayer, TouchControlsDriveStickLookAndButtonsWithFingerOrMouse) {
    TouchControls touch;
    touch.SetScreenSize(1000, 500);
    touch.AddButton("Interact", Rect(0.85f, 0.6f, 0.1f, 0.15f), KeyCode::F);
    Input input;
    input.AddSource(&touch);

    // Stick: drag up from where the finger lands (the knob reaches 1 at 12 % of the screen height).
    ASSERT_TRUE(touch.PointerDown(1, Vector2(100, 400), true));
    touch.PointerMove(1, Vector2(100, 340));
    // Look pad with the mouse: 20 px right reads 2 look units, and no touch is counted for it.
    ASSERT_TRUE(touch.PointerDown(0, Vector2(600, 200), false));
    touch.PointerMove(0, Vector2(620, 200));
    // Button with a second finger.
    ASSERT_TRUE(touch.PointerDown(2, Vector2(900, 340), true));
    input.Sample();
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 2.0f);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F));
    EXPECT_EQ(input.TouchCount(), 2);

    touch.PointerUp(1, Vector2(100, 340));
    touch.PointerUp(2, Vector2(900, 340));
    input.Sample();
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "look motion counts once";
    EXPECT_TRUE(input.GetKeyUp(KeyCode::F));

    EXPECT_TRUE(touch.SetButtonVisible("Interact", false));
    EXPECT_FALSE(touch.PointerDown(3, Vector2(900, 340), true) && touch.Buttons()[0].held);
    touch.SetEnabled(false);
    EXPECT_FALSE(touch.PointerDown(4, Vector2(100, 400), true));
}

#include "platform/window/ScancodeMap.h"

TEST(InputLayer, PhysicalKeysMapToTheGamesKeys) {
    struct Case {
        int scancode;
        KeyCode key;
    };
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
    touch.PointerMove(mouse, Vector2(100, 400));
    touch.PointerMove(mouse, Vector2(150, 300));
    touch.PointerMove(mouse, Vector2(700, 200));
    input.Sample();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(touch.StickHeld());
    ASSERT_TRUE(touch.PointerDown(mouse, Vector2(100, 400), false));
    EXPECT_TRUE(touch.StickHeld()) << "the mouse can hold the stick too";
}
