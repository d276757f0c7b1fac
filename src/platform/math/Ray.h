#pragma once

#include "platform/math/Vector3.h"

/// A half line from origin along a unit direction (world units).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward;

    Ray() = default;
    /// The direction is normalised; a zero direction stays zero.
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(direction_.Normalized()) {}

    /// The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
