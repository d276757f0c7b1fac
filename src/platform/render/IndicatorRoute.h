#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <span>

/// Keeps an edge arrow clear of the HUD's controls: the arrow slides in along its ray from the screen
/// centre, so it still points the same way, until none of its parts (the arrow, its distance pill)
/// overlaps a kept-out rectangle.
class IndicatorRoute {
public:
    /// A part of the marker: its rectangle when the marker sits at the origin.
    using Part = Rect;

    /// Where a marker placed at `at` (pixels) ends up once clear of `keepOuts`: on the ray from `centre`
    /// through `at`, no farther out than `at`; `centre` when nothing nearer is clear.
    static Vector2 ClearOf(Vector2 centre, Vector2 at, std::span<const Part> parts,
                           std::span<const Rect> keepOuts);
};
