#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

class Collider;

/// One hit of a ray, line or shape cast. World space.
struct RaycastHit {
    Vector3 point;          ///< Where the ray met the surface (for shape casts, the contact point).
    Vector3 normal;         ///< Unit surface normal, facing the caster.
    float distance = 0.0f;  ///< From the origin along the direction, in scene units.
    Ref<Collider> collider; ///< Empties if the collider is destroyed later.
};
