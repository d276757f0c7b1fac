#pragma once

/// How a 3D source's loudness falls off between its minimum and maximum distance.
enum class AudioRolloff {
    /// minDistance / distance past the minimum distance, held at its value at the maximum distance.
    Logarithmic,
    /// Straight line from full volume at the minimum distance to silence at the maximum distance.
    Linear,
};
