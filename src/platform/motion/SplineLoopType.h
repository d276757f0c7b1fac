#pragma once

/// What a SplineMover does at the end of its path.
enum class SplineLoopType {
    None,     ///< Stops at the end.
    Loop,     ///< Starts over from the first waypoint (round the closing segment when the loop is closed).
    PingPong, ///< Turns back, and again at the start.
};
