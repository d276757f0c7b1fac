#pragma once

#include "platform/math/Vector3.h"

/// Axis-aligned box in world space, as centre and half-size (extents). Units are scene units.
class Bounds {
public:
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    /// `size` is the full edge lengths; negative components are taken as their absolute value.
    Bounds(const Vector3& center_, const Vector3& size);
    static Bounds MinMax(const Vector3& min, const Vector3& max);

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }

    /// Edges inclusive.
    bool Contains(const Vector3& point) const;
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    /// Grows the box to include `point`.
    void Encapsulate(const Vector3& point);
};
