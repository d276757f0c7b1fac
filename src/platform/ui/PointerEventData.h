#pragma once

#include "platform/math/Vector2.h"

/// One pointer event as delivered to a selectable. Positions are screen pixels, origin top left.
struct PointerEventData {
    int pointerId = 0;     ///< UiEventSystem::kMousePointer for the mouse, touch ids from 0.
    Vector2 position;      ///< Where the pointer is now.
    Vector2 pressPosition; ///< Where it went down.
    Vector2 delta;         ///< Movement since the previous event of this pointer.
};
