/*
 * Chooses the text to show for a pad control from the style of the pad. Each style has a table of
 * eight button labels and two trigger labels; the remaining buttons and the sticks are worded in
 * the switches, where only the stick buttons depend on the style.
 */
#include "platform/input/PadStyle.h"

#include <array>

namespace {
// South, East, West, North, LeftShoulder, RightShoulder, Start, Back, then the triggers.
struct Face {
    // Indexed by PadButton's value, so the first eight enumerators must keep this order.
    std::array<const char*, 8> buttons;
    const char* leftTrigger;
    const char* rightTrigger;
};
constexpr Face kUnknown = {{"South", "East", "West", "North", "LB", "RB", "Start", "Back"}, "LT", "RT"};
constexpr Face kXbox = {{"A", "B", "X", "Y", "LB", "RB", "Menu", "View"}, "LT", "RT"};
constexpr Face kPlayStation = {{"Cross", "Circle", "Square", "Triangle", "L1", "R1", "Options", "Share"}, "L2", "R2"};
// Printed by position the other way round: the lower button reads B, the right one A.
constexpr Face kNintendo = {{"B", "A", "Y", "X", "L", "R", "+", "-"}, "ZL", "ZR"};

const Face& FaceOf(PadStyle style) {
    switch (style) {
    case PadStyle::Xbox: return kXbox;
    case PadStyle::PlayStation: return kPlayStation;
    case PadStyle::Nintendo: return kNintendo;
    case PadStyle::Unknown: break;
    }
    // Reached for Unknown and for values outside the enum, so a valid table is always returned.
    return kUnknown;
}
} // namespace

std::string PadButtonLabel(PadButton button, PadStyle style) {
    const size_t i = static_cast<size_t>(button);
    // South is 0 and Back is 7, so those eight come from the table; LeftStick, at 8, is the first
    // to go on to the switch.
    if (i < FaceOf(style).buttons.size()) return FaceOf(style).buttons[i];
    const bool playStation = style == PadStyle::PlayStation;
    switch (button) {
    case PadButton::LeftStick: return playStation ? "L3" : "Left stick";
    case PadButton::RightStick: return playStation ? "R3" : "Right stick";
    case PadButton::DPadUp: return "D-pad up";
    case PadButton::DPadDown: return "D-pad down";
    case PadButton::DPadLeft: return "D-pad left";
    case PadButton::DPadRight: return "D-pad right";
    // Count and values beyond it end up as "None".
    default: return std::string(PadButtonName(button));
    }
}

std::string PadAxisLabel(PadAxis axis, PadStyle style) {
    switch (axis) {
    case PadAxis::LeftX: return "Left stick X";
    case PadAxis::LeftY: return "Left stick Y";
    case PadAxis::RightX: return "Right stick X";
    case PadAxis::RightY: return "Right stick Y";
    case PadAxis::TriggerLeft: return FaceOf(style).leftTrigger;
    case PadAxis::TriggerRight: return FaceOf(style).rightTrigger;
    case PadAxis::Count: break;
    }
    return "";
}
