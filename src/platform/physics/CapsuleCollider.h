#pragma once

#include "platform/physics/Collider.h"

/// An upright capsule (axis along the object's local Y) centred on Center(). Height is the full
/// height, caps included; it is never less than twice the radius.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, const Vector3& center = Vector3::Zero);

    ColliderShape Shape() const override { return ColliderShape::Capsule; }
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
};
