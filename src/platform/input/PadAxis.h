#pragma once

#include <optional>
#include <string_view>

/// Game controller sticks (-1..1, y grows downward) and triggers (0..1), in the window's order.
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

/// "LeftX", "RightTrigger": the axis's name as bindings and scripts write it after "Pad:".
std::string_view PadAxisName(PadAxis axis);
std::optional<PadAxis> PadAxisFromName(std::string_view name);
