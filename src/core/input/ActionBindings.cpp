/*
 * Keeps a list of controls for every action and axis, starting from a table of defaults that is
 * written in the same comma-separated form as the stored overrides. ParseList reads both, and
 * Write produces that form again when a rebinding is saved. All rows share one index, the actions
 * first and the axes after them, and it selects the default, the live list and the store key
 * alike.
 */
#include "core/input/ActionBindings.h"

#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

#include <algorithm>
#include <cassert>

namespace {
struct Row {
    std::string_view name;
    std::string_view defaults;
};
// The game's controls: actions in GameAction order, then the axes in GameAxis order. The touch buttons
// are the HUD's, named after their actions.
constexpr std::array<Row, kGameActionCount + kGameAxisCount> kRows = {{
    {"Run", "LeftShift,Pad:LeftShoulder,Pad:LeftStick"},
    {"Jump", "Space,Pad:South,Touch:Jump,Button:Jump"},
    {"Interact", "F,Pad:West,Touch:Interact"},
    {"Whistle", "E,Pad:North,Touch:Whistle"},
    {"Fire", "Mouse0,Pad:RightTrigger,Touch:Fire,Button:Fire1"},
    {"Zoom", "Mouse1,Pad:LeftTrigger,Touch:Zoom"},
    {"Hint", "H"},
    {"Pause", "Escape,Pad:Start,Pad:East"},
    {"Submit", "Return,KeypadEnter,Space,Pad:South"},
    {"Cancel", "Escape,Pad:East"},
    {"MenuUp", "UpArrow,Pad:DPadUp,-Pad:LeftY"},
    {"MenuDown", "DownArrow,Pad:DPadDown,Pad:LeftY"},
    {"MenuLeft", "LeftArrow,Pad:DPadLeft,-Pad:LeftX"},
    {"MenuRight", "RightArrow,Pad:DPadRight,Pad:LeftX"},
    {"MenuNext", "Tab,Pad:RightShoulder"},
    {"MenuPrevious", "Shift+Tab,Pad:LeftShoulder"},
    {"Horizontal", "D,RightArrow,-A,-LeftArrow,Pad:LeftX,Touch:StickX,Axis:Horizontal"},
    {"Vertical", "W,UpArrow,-S,-DownArrow,-Pad:LeftY,Touch:StickY,Axis:Vertical"},
    {"MouseX", "Mouse:X,Pad:RightX,Touch:LookX,Axis:Mouse X"},
    {"MouseY", "-Mouse:Y,-Pad:RightY,-Touch:LookY,Axis:Mouse Y"},
    {"Scroll", "Mouse:Wheel,UpArrow,-DownArrow,Pad:DPadUp,-Pad:DPadDown,Axis:Scroll"},
}};
// These two checks pin the last row of each group; the order within a group has to be kept by hand
// when a row is added.
static_assert(kRows[kGameActionCount - 1].name == "MenuPrevious", "actions follow GameAction");
static_assert(kRows.back().name == "Scroll", "axes follow GameAxis");

std::vector<InputBinding> Defaults(size_t row) {
    std::optional<std::vector<InputBinding>> controls = ActionBindings::ParseList(kRows[row].defaults);
    // Where asserts are compiled out, a default that does not parse leaves the row with no
    // controls.
    assert(controls && "every default names real controls");
    return controls.value_or(std::vector<InputBinding>{});
}

// The row's name is part of the key, so renaming a row cuts it off from the bindings players have
// saved.
std::string StoreKey(size_t row) {
    return "Binding." + std::string(kRows[row].name);
}
} // namespace

ActionBindings::ActionBindings() {
    for (size_t i = 0; i < kRowCount; ++i) m_rows[i] = Defaults(i);
}

void ActionBindings::ReadOverrides(const SettingsStore& store) {
    for (size_t i = 0; i < kRowCount; ++i) {
        const std::string key = StoreKey(i);
        // Reset first, so a missing key or a bad list ends at the defaults even after an earlier
        // rebinding.
        m_rows[i] = Defaults(i);
        if (!store.HasKey(key)) continue;
        const std::string text = store.GetString(key);
        std::string bad;
        // A stored list replaces the whole default list and is not added to it: "Space" stored for
        // Jump leaves no pad or touch control.
        if (std::optional<std::vector<InputBinding>> controls = ParseList(text, &bad)) {
            m_rows[i] = std::move(*controls);
        } else {
            Log::Warning("Input: " + key + " = \"" + text + "\": \"" + bad + "\" is no control; keeping \"" +
                         std::string(kRows[i].defaults) + "\"");
        }
    }
}

// All or nothing: the first item that is no control discards those already read and is reported
// through `badItem`, which may be null.
std::optional<std::vector<InputBinding>> ActionBindings::ParseList(std::string_view text,
                                                                   std::string* badItem) {
    std::vector<InputBinding> controls;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // "F,Pad:West" gives "F" from the comma at 1, then starts at 2, where no comma is left and
        // npos makes substr take the rest.
        std::string_view item = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        std::optional<InputBinding> control = InputBinding::Parse(item);
        if (!control) {
            if (badItem) *badItem = std::string(item);
            return std::nullopt;
        }
        controls.push_back(std::move(*control));
        if (comma == std::string_view::npos) return controls;
        start = comma + 1;
    }
}

// Replaces the row's controls of one device kind and keeps the others. Giving Interact the control
// Pad:South turns "F,Pad:West,Touch:Interact" into "Pad:South,F,Touch:Interact". `control` must
// not be an element of that same row, because the erase runs before the insert copies it.
void ActionBindings::Rebind(GameAction action, const InputBinding& control, SettingsStore& store) {
    std::vector<InputBinding>& row = m_rows[static_cast<size_t>(action)];
    const bool pad = control.IsPad();
    std::erase_if(row, [pad](const InputBinding& c) { return pad ? c.IsPad() : c.IsKeyboard(); });
    row.insert(row.begin(), control);
    // The full row is saved, not just the new control, since ReadOverrides replaces the whole list
    // with it.
    store.SetString(StoreKey(static_cast<size_t>(action)), Write(row));
}

// Every key of the axis goes, the second pair included: L and J on Horizontal replace D,
// RightArrow, -A and -LeftArrow with "L,-J", and the pad and touch entries stay behind them.
void ActionBindings::RebindAxisKeys(GameAxis axis, InputBinding positive, InputBinding negative,
                                    SettingsStore& store) {
    const size_t index = kGameActionCount + static_cast<size_t>(axis);
    std::vector<InputBinding>& row = m_rows[index];
    std::erase_if(row, [](const InputBinding& c) { return c.IsKeyboard(); });
    // Set here whatever the caller passed, because the sign alone decides which way a key pushes
    // the axis.
    positive.inverted = false;
    negative.inverted = true;
    row.insert(row.begin(), {positive, negative});
    store.SetString(StoreKey(index), Write(row));
}

std::string_view ActionBindings::Name(GameAxis axis) {
    return kRows[kGameActionCount + static_cast<size_t>(axis)].name;
}

void ActionBindings::ResetToDefaults(SettingsStore& store) {
    for (size_t i = 0; i < kRowCount; ++i) {
        m_rows[i] = Defaults(i);
        // Deleting the key instead of storing the default list lets the next ReadOverrides take
        // the row from the table.
        store.DeleteKey(StoreKey(i));
    }
}

// Compares the live lists, so the result reflects rebindings made a moment ago.
std::vector<GameAction> ActionBindings::ConflictsOf(GameAction action) const {
    std::vector<GameAction> others;
    for (const InputBinding& mine : Of(action)) {
        // Only keys and pad controls can clash here; the touch buttons, for instance, are named
        // after their own action.
        if (!mine.IsKeyboard() && !mine.IsPad()) continue;
        for (int i = 0; i < kGameActionCount; ++i) {
            const GameAction other = static_cast<GameAction>(i);
            // Menu actions are compared only with menu actions and the rest only with the rest, so
            // a control may serve both groups. An action already found is skipped, which lists it
            // once even when it shares two controls.
            if (other == action || IsMenuAction(other) != IsMenuAction(action) || std::find(others.begin(), others.end(), other) != others.end()) continue;
            const std::vector<InputBinding>& theirs = Of(other);
            if (std::find(theirs.begin(), theirs.end(), mine) != theirs.end()) others.push_back(other);
        }
    }
    return others;
}

std::string_view ActionBindings::Name(GameAction action) { return kRows[static_cast<size_t>(action)].name; }

// Keeps the order of the list, and puts a comma only between items, because ParseList would take a
// trailing one as the start of another item.
std::string ActionBindings::Write(const std::vector<InputBinding>& controls) {
    std::string text;
    for (const InputBinding& c : controls) text += (text.empty() ? "" : ",") + c.Text();
    return text;
}
