#pragma once

#include "platform/physics/Collider.h"

/// A sphere centred on Center(); the radius scales with the largest axis of the lossy scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& center = Vector3::Zero);

    ColliderShape Shape() const override { return ColliderShape::Sphere; }
    float Radius() const { return m_radius; }
    /// Local units; negative reads as 0.
    void SetRadius(float radius);

private:
    float m_radius = 0.5f;
};
