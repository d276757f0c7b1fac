#pragma once

/// The named axes: move ("Horizontal" right, "Vertical" forward; -1..1) and look ("Mouse X" right,
/// "Mouse Y" up; look units this frame, one unit turning by the look sensitivity in degrees).
enum class GameAxis { Horizontal, Vertical, MouseX, MouseY, Count };

constexpr int kGameAxisCount = static_cast<int>(GameAxis::Count);
