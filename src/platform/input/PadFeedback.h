#pragma once

#include "platform/input/PadStyle.h"

#include <algorithm>

/// Between the game and its pads: the style of the pad connected last (the window sets it) and a rumble
/// the game asks for (the window plays it on every pad at the end of the frame and clears it). An engine
/// asset.
struct PadFeedback {
    PadStyle style = PadStyle::Unknown;
    /// 0..1 and seconds of the strongest rumble asked for since the window last played one.
    float rumbleStrength = 0.0f;
    float rumbleSeconds = 0.0f;

    void Rumble(float strength, float seconds) {
        rumbleStrength = std::max(rumbleStrength, std::clamp(strength, 0.0f, 1.0f));
        rumbleSeconds = std::max(rumbleSeconds, seconds);
    }
};
