#pragma once

#include "platform/physics/Collider.h"

/// A box centred on Center(), aligned with the object's rotation, scaled by its lossy scale.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3::Zero);

    ColliderShape Shape() const override { return ColliderShape::Box; }
    Vector3 Size() const { return m_size; }
    /// Full edge lengths in local units; negative components are taken as positive.
    void SetSize(const Vector3& size);

private:
    Vector3 m_size{1.0f, 1.0f, 1.0f};
};
