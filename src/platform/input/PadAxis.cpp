/*
 * Converts pad axes to names and back through one table indexed by the enum's value.
 */
#include "platform/input/PadAxis.h"

#include <array>

namespace {
constexpr std::array<std::string_view, kPadAxisCount> kNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};
// Position alone ties the entries to the enum, whose spelling differs: TriggerLeft is named
// "LeftTrigger".
static_assert(kNames.back() == "RightTrigger", "names follow PadAxis");
} // namespace

std::string_view PadAxisName(PadAxis axis) {
    const int i = static_cast<int>(axis);
    return i >= 0 && i < kPadAxisCount ? kNames[static_cast<size_t>(i)] : "None";
}

std::optional<PadAxis> PadAxisFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PadAxis>(i);
    return std::nullopt;
}
