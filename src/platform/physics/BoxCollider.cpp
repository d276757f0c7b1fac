/*
 * Stores a box's edge lengths as absolute values, calling ShapeChanged after each SetSize.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center) {
    SetSize(size);
    SetCenter(center);
}

void BoxCollider::SetSize(const Vector3& size) {
    m_size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    ShapeChanged();
}
