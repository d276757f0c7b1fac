/*
 * Converts pad buttons to names and back through one table indexed by the enum's value; an unknown
 * name gives no button.
 */
#include "platform/input/PadButton.h"

#include <array>

namespace {
constexpr std::array<std::string_view, kPadButtonCount> kNames = {
    "South", "East",     "West",   "North",    "LeftShoulder", "RightShoulder", "Start",
    "Back",  "LeftStick", "DPadUp", "DPadDown", "DPadLeft",     "DPadRight",     "RightStick",
};
// A missing entry would leave the last one empty and stop the build; swapped entries would go
// unnoticed.
static_assert(kNames.back() == "RightStick", "names follow PadButton");
} // namespace

std::string_view PadButtonName(PadButton button) {
    const int i = static_cast<int>(button);
    return i >= 0 && i < kPadButtonCount ? kNames[static_cast<size_t>(i)] : "None";
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PadButton>(i);
    return std::nullopt;
}
