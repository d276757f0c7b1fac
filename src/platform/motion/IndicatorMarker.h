#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

/// One marker to draw this frame, in screen pixels (origin top left).
struct IndicatorMarker {
    enum class Kind { Box, Arrow };
    Kind kind = Kind::Box;
    Vector2 position;
    /// Arrow direction in degrees, 0 pointing right, counter-clockwise on screen (y up).
    float angle = 0.0f;
    /// Distance from the camera to the target, scene units; negative when no text is wanted.
    float distance = -1.0f;
    Color color = Color(1, 1, 1, 1);

    /// Places a marker for a target whose screen point is `screen` (pixels, y down) at depth `depth`
    /// (negative behind the camera) on a `width` x `height` screen, keeping arrows `margin` pixels inside.
    static IndicatorMarker Place(Vector2 screen, float depth, float width, float height, float margin);
};
