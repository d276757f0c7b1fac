#pragma once

#include <optional>
#include <string_view>

/// Game controller buttons, in a common pad layout (by position: south is the lower face button).
enum class PadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Start,
    Back,
    LeftStick,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    RightStick,
    Count
};

constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

/// "South", "DPadLeft": the button's name as bindings and scripts write it after "Pad:".
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);
