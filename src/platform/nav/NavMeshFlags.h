#pragma once

/// Polygon flags written by the bake and required by every query.
inline constexpr unsigned short kNavPolyWalk = 0x01;
