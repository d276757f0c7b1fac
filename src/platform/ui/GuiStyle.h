#pragma once

#include "platform/math/Color.h"

/// Alignment of text inside its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

/// Style of immediate-mode text: size in pixels, colour, alignment.
struct GuiStyle {
    int fontSize = 0;
    Color textColor = Color(0, 0, 0, 1);
    TextAnchor alignment = TextAnchor::UpperLeft;
};
