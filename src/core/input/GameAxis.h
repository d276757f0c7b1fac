#pragma once

/// The named axes: move ("Horizontal" right, "Vertical" forward; -1..1), look ("Mouse X" right,
/// "Mouse Y" up; look units this frame, one unit turning by the look sensitivity in degrees) and scroll
/// ("Scroll" up: steps this frame, for lists and pages).
enum class GameAxis { Horizontal, Vertical, MouseX, MouseY, Scroll, Count };

constexpr int kGameAxisCount = static_cast<int>(GameAxis::Count);
