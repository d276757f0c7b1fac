/*
 * Stores a sphere's radius, floored at 0, and calls ShapeChanged whenever it is set.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

SphereCollider::SphereCollider(float radius, const Vector3& center) {
    SetRadius(radius);
    SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}
