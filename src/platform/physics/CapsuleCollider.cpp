/*
 * Raises a negative capsule radius or height to zero before storing it; the setters then call
 * ShapeChanged, even when the value is the same.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

CapsuleCollider::CapsuleCollider(float radius, float height, const Vector3& center) {
    m_radius = std::max(radius, 0.0f);
    m_height = std::max(height, 0.0f);
    SetCenter(center);
}

void CapsuleCollider::SetRadius(float radius) {
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = std::max(height, 0.0f);
    ShapeChanged();
}
