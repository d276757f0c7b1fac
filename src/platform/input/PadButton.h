#pragma once

/// Game controller buttons, in a common pad layout.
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
    Count
};

constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);
