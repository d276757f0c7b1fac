#pragma once

/// Game controller sticks (-1..1, y grows downward) and triggers (0..1), in the window's order.
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);
