#pragma once

#include "platform/math/Vector3.h"

#include <vector>

/// How far a path gets. Partial paths end at the reachable point nearest the goal.
enum class NavMeshPathStatus { Complete, Partial, Invalid };

/// A path over the navigation mesh as a polyline of corners, start and end included.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vector3> corners; ///< World space; empty when invalid.

    /// Sum of the corner-to-corner distances.
    float Length() const {
        float length = 0.0f;
        for (size_t i = 1; i < corners.size(); ++i)
            length += Vector3::Distance(corners[i - 1], corners[i]);
        return length;
    }
};
