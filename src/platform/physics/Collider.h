#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Behaviour.h"

#include <memory>

class Rigidbody;

/// The kinds of collision shape a collider describes.
enum class ColliderShape { Box, Sphere, Capsule, Mesh, Terrain };

/// Base of the collider components. A collider is in the physics world while it is enabled on an
/// active object; it follows its object's transform (pushed at each physics step or SyncTransforms).
/// Without a Rigidbody on the same object it is static; with one it is part of that body.
/// The object's layer is the collider's layer for queries.
class Collider : public Behaviour {
public:
    ~Collider() override;

    virtual ColliderShape Shape() const = 0;

    /// A trigger reports enter / exit instead of blocking.
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger);
    /// Offset of the shape in the object's local space (scaled with the transform).
    Vector3 Center() const { return m_center; }
    void SetCenter(const Vector3& center);

    /// Shared surface material; never null (PhysicsMaterial::Default() when none was set).
    const std::shared_ptr<PhysicsMaterial>& SharedMaterial() const { return m_material; }
    /// nullptr restores the default material.
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material);

    /// World-space box around the shape as the simulation sees it; a zero box at the transform
    /// position while the collider is not in a world.
    Bounds GetBounds() const;
    /// The enabled Rigidbody this collider is part of, or nullptr.
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    /// Subclasses call this when a shape parameter changes.
    void ShapeChanged();
    /// The world this collider is registered in, or nullptr.
    PhysicsWorld* World() const { return m_world; }

private:
    friend class PhysicsWorld;
    bool m_isTrigger = false;
    Vector3 m_center;
    std::shared_ptr<PhysicsMaterial> m_material = PhysicsMaterial::Default();
    // Set while registered.
    PhysicsWorld* m_world = nullptr;
    PhysicsWorld::ColliderState* m_state = nullptr;
};
