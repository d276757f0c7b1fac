#pragma once

#include "platform/input/PadAxis.h"
#include "platform/input/PadButton.h"

#include <string>

/// The face a game controller shows its players, as the window reports it for the pad connected last:
/// letters in one of two layouts, or shapes.
enum class PadStyle { Unknown, Xbox, PlayStation, Nintendo };

/// The button as printed on a pad of that style: "A", "Cross", "RB", "L1", "ZR"; the position ("South")
/// when the style is unknown.
std::string PadButtonLabel(PadButton button, PadStyle style);
/// Sticks by side and direction ("Left stick X"); triggers as printed ("LT", "L2", "ZL").
std::string PadAxisLabel(PadAxis axis, PadStyle style);
