#pragma once

/// How a tween or sequence plays its second and later loops.
enum class LoopType {
    Restart, ///< Every loop plays forward from the start.
    Yoyo,    ///< Odd loops play backward in time (the curve mirrored), so the value swings back.
};
