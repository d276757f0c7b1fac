#pragma once

#include "platform/math/Rect.h"
#include "platform/scene/Behaviour.h"

#include <optional>

/// Marks a HUD element the off-screen indicator's arrows keep clear of while it shows (its object active,
/// its canvases enabled, its canvas groups not faded out). Known to the indicator layer while enabled.
class IndicatorKeepOut : public Behaviour {
public:
    /// The element's screen rectangle (pixels, origin top left) while it shows; nothing otherwise.
    std::optional<Rect> ShownRect() const;

    void OnEnable() override;
    void OnDisable() override;
};
