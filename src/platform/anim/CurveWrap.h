#pragma once

/// How an AnimationCurve reads times before its first key or after its last.
enum class CurveWrap {
    Clamp,    ///< Holds the first or last value.
    Loop,     ///< Repeats the keyed range.
    PingPong, ///< Plays the keyed range back and forth.
};
