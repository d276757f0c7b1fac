#pragma once

#include "platform/math/Color.h"

/// Tints a selectable puts on its target graphic in each state.
struct ColorBlock {
    Color normal = Color::White;
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};
