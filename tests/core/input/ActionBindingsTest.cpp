/*
 * Follows a control binding from its text to the action or axis it drives and back to text.
 * Overrides are written to an in-memory store, read into the table, and then tried by pressing one
 * key on the desktop source and asking an ActionInput what it sees. The remaining tests work on
 * the text alone: parsing, writing, and the names shown to a player. Warnings are gathered through
 * a log sink, so a test can tell a refused override from an accepted one.
 */
#include "core/input/ActionBindings.h"
#include "core/input/ActionInput.h"
#include "platform/input/DesktopInput.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// A binding table read from a settings store, driven by the desktop source, with the warnings it logs.
class Overrides : public ::testing::Test {
protected:
    Overrides() : store(SettingsStore::OpenInMemory()) {
        Log::SetConsoleEnabled(false);
        // The sink captures this and appends to warnings, so it must not outlive the fixture; the
        // number returned here is what the destructor needs to take it off again.
        sink = Log::AddSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Warning) warnings.push_back(text);
        });
        input.AddSource(&desktop);
    }
    ~Overrides() override {
        Log::RemoveSink(sink);
        Log::SetConsoleEnabled(true);
    }

    /// Holds only `key` for a frame, then lets go of it.
    ActionInput With(KeyCode key) {
        // A key pressed by an earlier call is still down at this point. Without the release, F
        // could still read as held because of the call before, and a check that a default is gone
        // would prove nothing.
        desktop.ReleaseAll();
        desktop.KeyChanged(key, true);
        input.Sample();
        return ActionInput(input, bindings, 1.0f / 60.0f);
    }

    std::unique_ptr<SettingsStore> store;
    ActionBindings bindings;
    Input input;
    DesktopInput desktop;
    std::vector<std::string> warnings;
    int sink = 0;
};
} // namespace

TEST_F(Overrides, AnOverrideFromTheStoreReplacesTheDefault) {
    // Blanks around an item are dropped, so this text gives exactly two controls.
    store->SetString("Binding.Interact", " G , Pad:North ");
    // The minus makes a key push its axis the other way: L reads 1 and J reads -1. D belongs to
    // the default row, so it reads 0 once the row is replaced.
    store->SetString("Binding.Horizontal", "L,-J");
    bindings.ReadOverrides(*store);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(With(KeyCode::G).Held(GameAction::Interact));
    EXPECT_FALSE(With(KeyCode::F).Held(GameAction::Interact)) << "the default is gone";
    EXPECT_EQ(bindings.Of(GameAction::Interact).size(), 2u);
    EXPECT_EQ(With(KeyCode::L).Axis(GameAxis::Horizontal), 1.0f);
    EXPECT_EQ(With(KeyCode::J).Axis(GameAxis::Horizontal), -1.0f);
    EXPECT_EQ(With(KeyCode::D).Axis(GameAxis::Horizontal), 0.0f);
    EXPECT_TRUE(With(KeyCode::Space).Held(GameAction::Jump)) << "rows without an override keep theirs";

    // Read again without the overrides: the defaults are back.
    store->DeleteAll();
    // Reading starts again from the defaults instead of adding to the table as it stands;
    // otherwise G would keep Interact after its key has left the store.
    bindings.ReadOverrides(*store);
    EXPECT_TRUE(With(KeyCode::F).Held(GameAction::Interact));
}

TEST_F(Overrides, AMalformedOverrideWarnsOnceAndKeepsTheDefault) {
    struct Case {
        const char* key;
        const char* text;
        KeyCode defaultKey;
        GameAction action;
    };
    // Each row is malformed in its own way: an unknown pad control, an empty list, an empty item
    // between two commas, an unknown key, a touch control without a name, and a minus with nothing
    // behind it. Jump and Pause also hold good items, and still count as malformed.
    const Case cases[] = {
        {"Binding.Jump", "Space,Pad:Nowhere", KeyCode::Space, GameAction::Jump},
        {"Binding.Run", "", KeyCode::LeftShift, GameAction::Run},
        {"Binding.Pause", "Escape,,Pad:Start", KeyCode::Escape, GameAction::Pause},
        {"Binding.Whistle", "NoSuchKey", KeyCode::E, GameAction::Whistle},
        {"Binding.Hint", "Touch:", KeyCode::H, GameAction::Hint},
        {"Binding.Submit", "-", KeyCode::Return, GameAction::Submit},
    };
    for (const Case& c : cases) store->SetString(c.key, c.text);
    bindings.ReadOverrides(*store);
    // One warning for each of the six rows and none besides, so neither a valid row nor a second
    // bad item adds to the log.
    EXPECT_EQ(warnings.size(), std::size(cases));
    for (const Case& c : cases) {
        // The blank at the end closes the key's name, so a longer key that starts the same way
        // would not match.
        const std::string prefix = std::string("Input: ") + c.key + " ";
        auto named = [&prefix](const std::string& w) { return w.starts_with(prefix); };
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(), named), 1) << c.key;
        EXPECT_TRUE(With(c.defaultKey).Held(c.action)) << c.key;
    }
    // Malformed axes keep theirs too.
    store->DeleteAll();
    // W is valid here and S is not in the text. S still reading -1 below shows that the whole
    // override is dropped, and not just its bad item.
    store->SetString("Binding.Vertical", "W,Pad:LeftZ");
    // The sink keeps appending, so the six warnings from above would spoil the count.
    warnings.clear();
    bindings.ReadOverrides(*store);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(With(KeyCode::S).Axis(GameAxis::Vertical), -1.0f);
}

TEST(ActionBindings, ControlsParseAsTheHeaderWritesThem) {
    struct Case {
        const char* text;
        InputBinding::Device device;
        int code;
        const char* name;
        bool inverted;
    };
    using D = InputBinding::Device;
    // The code holds the key, button or pad axis number, and for mouse and touch axes 0 for X and
    // 1 for Y. Touch buttons, named buttons and named axes carry a name instead and leave the code
    // at 0. A pad trigger parses as an axis, not as a button.
    for (const Case& c : {
             Case{"F", D::Key, static_cast<int>(KeyCode::F), "", false},
             Case{"-LeftArrow", D::Key, static_cast<int>(KeyCode::LeftArrow), "", true},
             Case{"Mouse0", D::Key, static_cast<int>(KeyCode::Mouse0), "", false},
             Case{"Pad:LeftStick", D::PadButton, static_cast<int>(PadButton::LeftStick), "", false},
             Case{"-Pad:RightY", D::PadAxis, static_cast<int>(PadAxis::RightY), "", true},
             Case{"Pad:LeftTrigger", D::PadAxis, static_cast<int>(PadAxis::TriggerLeft), "", false},
             Case{"-Mouse:Y", D::Mouse, 1, "", true},
             Case{"Mouse:Wheel", D::MouseWheel, 0, "", false},
             Case{"-Pad:DPadDown", D::PadButton, static_cast<int>(PadButton::DPadDown), "", true},
             Case{"Touch:Interact", D::TouchButton, 0, "Interact", false},
             Case{"Touch:StickY", D::TouchStick, 1, "", false},
             Case{"Touch:LookX", D::TouchLook, 0, "", false},
             Case{"Button:Fire1", D::Button, 0, "Fire1", false},
             Case{"Axis:Mouse X", D::Axis, 0, "Mouse X", false},
         }) {
        std::optional<InputBinding> b = InputBinding::Parse(c.text);
        // Has to stop the test on failure, since the lines below dereference the result.
        ASSERT_TRUE(b) << c.text;
        EXPECT_EQ(b->device, c.device) << c.text;
        EXPECT_EQ(b->code, c.code) << c.text;
        EXPECT_EQ(b->name, c.name) << c.text;
        EXPECT_EQ(b->inverted, c.inverted) << c.text;
    }
    // Names are case-sensitive, pad buttons go by position and not by letter, and one minus is the
    // limit.
    for (const char* bad : {"", "None", "f", "Pad:", "Pad:A", "Mouse:Z", "Button:", "Keyboard:F", "--F"})
        EXPECT_FALSE(InputBinding::Parse(bad)) << bad;
    std::string item;
    EXPECT_FALSE(ActionBindings::ParseList("F, Pad:West, Pad:Up", &item));
    // The refused item comes back as it was written, with the blank that followed the comma.
    EXPECT_EQ(item, " Pad:Up");
}

TEST_F(Overrides, RebindingReplacesOnlyTheControlsOfItsKindAndPersists) {
    // Interact starts as F, Pad:West and Touch:Interact. G is a key, so it takes the place of F
    // and leaves the other two.
    bindings.Rebind(GameAction::Interact, *InputBinding::Parse("G"), *store);
    EXPECT_TRUE(With(KeyCode::G).Held(GameAction::Interact));
    EXPECT_FALSE(With(KeyCode::F).Held(GameAction::Interact));
    EXPECT_EQ(store->GetString("Binding.Interact"), "G,Pad:West,Touch:Interact");

    // A trigger is an axis and Pad:West a button, yet one replaces the other: the whole pad is one
    // kind. The new control goes to the front of the row, ahead of G.
    bindings.Rebind(GameAction::Interact, *InputBinding::Parse("Pad:LeftTrigger"), *store);
    EXPECT_EQ(store->GetString("Binding.Interact"), "Pad:LeftTrigger,G,Touch:Interact");

    // A fresh table stands in for the next start of the game, so the row it shows can only have
    // come through the store.
    ActionBindings restarted;
    restarted.ReadOverrides(*store);
    EXPECT_EQ(ActionBindings::Write(restarted.Of(GameAction::Interact)), "Pad:LeftTrigger,G,Touch:Interact");
    EXPECT_TRUE(warnings.empty());

    // Both sides are reset: the stored key goes, and the table in memory is back on F without
    // another read.
    bindings.ResetToDefaults(*store);
    EXPECT_FALSE(store->HasKey("Binding.Interact"));
    EXPECT_TRUE(With(KeyCode::F).Held(GameAction::Interact));
}

TEST_F(Overrides, AControlOnTwoActionsIsAConflictOnBoth) {
    // Space is on both Jump and Submit by default, so a control shared between play and the menus
    // is not a conflict.
    for (int i = 0; i < kGameActionCount; ++i)
        EXPECT_TRUE(bindings.ConflictsOf(static_cast<GameAction>(i)).empty()) << "the defaults do not clash";
    bindings.Rebind(GameAction::Hint, *InputBinding::Parse("Space"), *store);
    // Submit also has Space but is not in the answer, as it belongs to the menus.
    EXPECT_EQ(bindings.ConflictsOf(GameAction::Hint), std::vector<GameAction>{GameAction::Jump});
    EXPECT_EQ(bindings.ConflictsOf(GameAction::Jump), std::vector<GameAction>{GameAction::Hint});
    bindings.Rebind(GameAction::Zoom, *InputBinding::Parse("Pad:RightTrigger"), *store);
    EXPECT_EQ(bindings.ConflictsOf(GameAction::Fire), std::vector<GameAction>{GameAction::Zoom});
}

TEST(InputBindingText, EveryDefaultRowWritesBackToTheSameText) {
    ActionBindings bindings;
    // Items are written in the order of the row, and that order is part of what is compared.
    const char* written[] = {"LeftShift,Pad:LeftShoulder,Pad:LeftStick",
                             "-Mouse:Y,-Pad:RightY,-Touch:LookY,Axis:Mouse Y",
                             "D,RightArrow,-A,-LeftArrow,Pad:LeftX,Touch:StickX,Axis:Horizontal"};
    EXPECT_EQ(ActionBindings::Write(bindings.Of(GameAction::Run)), written[0]);
    EXPECT_EQ(ActionBindings::Write(bindings.Of(GameAxis::MouseY)), written[1]);
    EXPECT_EQ(ActionBindings::Write(bindings.Of(GameAxis::Horizontal)), written[2]);
    for (int i = 0; i < kGameActionCount; ++i) {
        const auto& row = bindings.Of(static_cast<GameAction>(i));
        // Writing and parsing must undo each other, or a row would change merely by being saved
        // and read back.
        EXPECT_EQ(ActionBindings::ParseList(ActionBindings::Write(row)), row) << i;
    }
}

TEST(InputBindingText, ControlsAreShownAsPlayersKnowThemAndPadsByTheirFace) {
    // A pad button is stored by position and named by the pad's style: the south button has a
    // different name in each of the three known styles. With an unknown style the position itself
    // is shown.
    const struct {
        const char* text;
        PadStyle style;
        const char* shown;
    } cases[] = {
        {"LeftShift", PadStyle::Unknown, "Left Shift"},
        {"Return", PadStyle::Unknown, "Enter"},
        {"KeypadEnter", PadStyle::Unknown, "Keypad Enter"},
        {"UpArrow", PadStyle::Unknown, "Up"},
        {"Alpha1", PadStyle::Unknown, "1"},
        {"Shift+Tab", PadStyle::Unknown, "Shift+Tab"},
        {"Mouse1", PadStyle::Unknown, "Right mouse"},
        {"Pad:South", PadStyle::Unknown, "Pad South"},
        {"Pad:South", PadStyle::Xbox, "Pad A"},
        {"Pad:South", PadStyle::PlayStation, "Pad Cross"},
        {"Pad:South", PadStyle::Nintendo, "Pad B"},
        {"Pad:North", PadStyle::PlayStation, "Pad Triangle"},
        {"Pad:RightShoulder", PadStyle::PlayStation, "Pad R1"},
        {"Pad:LeftTrigger", PadStyle::Nintendo, "Pad ZL"},
        {"Pad:RightTrigger", PadStyle::Xbox, "Pad RT"},
        {"Pad:DPadLeft", PadStyle::Xbox, "Pad D-pad left"},
        {"-Pad:LeftY", PadStyle::Xbox, "-Pad Left stick Y"},
    };
    // The parsed result is used without a check, so each text in the table must be a valid
    // control.
    for (const auto& c : cases) EXPECT_EQ(InputBinding::Parse(c.text)->Shown(c.style), c.shown) << c.text;
}
