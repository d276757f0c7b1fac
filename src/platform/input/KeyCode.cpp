/*
 * Translates between key codes, the names scripts use and the labels players see. The name table
 * is indexed by the enum's value and searched linearly for the way back; aliases are consulted
 * only after it, and labels fall back to the names.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <utility>

namespace {
// Must stay in the order of KeyCode, since the position is the only link between the two.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Tab", "Backspace", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "KeypadEnter",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
};
static_assert(kNames.size() == kKeyCodeCount, "every key needs a name");
// A forgotten name leaves the last entry empty and fails here. Two swapped names would still
// compile.
static_assert(kNames.back() == "Mouse2", "names follow the enum");

// Accepted as input only; KeyName gives the full form, so "Up" comes back as "UpArrow".
constexpr std::pair<std::string_view, KeyCode> kAliases[] = {
    {"Up", KeyCode::UpArrow}, {"Down", KeyCode::DownArrow}, {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},
};

// Holds just the keys whose label is neither their name nor a digit cut from it.
constexpr std::pair<KeyCode, std::string_view> kLabels[] = {
    {KeyCode::Return, "Enter"},          {KeyCode::KeypadEnter, "Keypad Enter"},
    {KeyCode::Escape, "Esc"},            {KeyCode::LeftShift, "Left Shift"},
    {KeyCode::RightShift, "Right Shift"}, {KeyCode::LeftControl, "Left Ctrl"},
    {KeyCode::RightControl, "Right Ctrl"}, {KeyCode::LeftAlt, "Left Alt"},
    {KeyCode::RightAlt, "Right Alt"},    {KeyCode::UpArrow, "Up"},
    {KeyCode::DownArrow, "Down"},        {KeyCode::LeftArrow, "Left"},
    {KeyCode::RightArrow, "Right"},      {KeyCode::Mouse0, "Left mouse"},
    {KeyCode::Mouse1, "Right mouse"},    {KeyCode::Mouse2, "Middle mouse"},
};
} // namespace

std::string_view KeyName(KeyCode key) {
    // Values outside the table, Count included, read as "None".
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCodeCount ? kNames[static_cast<size_t>(i)] : "None";
}

KeyCode KeyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCodeCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<KeyCode>(i);
    for (auto [alias, key] : kAliases)
        if (alias == name) return key;
    // The same result as for the name "None", so callers cannot tell an unknown name from that
    // one.
    return KeyCode::None;
}

std::string KeyLabel(KeyCode key) {
    for (auto [k, label] : kLabels)
        if (k == key) return std::string(label);
    const std::string_view name = KeyName(key);
    // Cuts the five letters of the prefix: "Alpha7" becomes "7".
    if (name.starts_with("Alpha")) return std::string(name.substr(5));
    return std::string(name);
}
