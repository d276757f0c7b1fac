#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Behaviour.h"

/// Makes its object a simulated body built from the non-trigger box, sphere and capsule colliders on
/// the same object. Dynamic bodies write their pose to the transform after each physics step; moving
/// the transform of a dynamic body teleports it. A kinematic body follows its transform and pushes
/// dynamic bodies, but nothing moves it.
class Rigidbody final : public Behaviour {
public:
    Rigidbody() = default;
    explicit Rigidbody(float mass);
    ~Rigidbody() override;

    /// Kilograms; values at or below 0 log a warning and become 1e-3.
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return m_isKinematic; }
    void SetKinematic(bool isKinematic);
    /// Linear drag (1/s): each step the velocity is scaled by 1 / (1 + drag * dt). Negative reads as 0.
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    /// Angular drag (1/s), as Drag for the spin. Default 0.05.
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);

    /// m/s in world space.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// Degrees per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& degreesPerSecond);

    /// Applies a force at the centre of mass; see ForceMode for the units. Ignored (with a warning)
    /// while the body is not in a world, and by kinematic bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Moves the body to `position` now (a dynamic body keeps its velocity).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    /// True when the simulation has put the body to rest.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    float m_mass = 1.0f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    // Kept while out of the world; the simulation holds the live values.
    Vector3 m_velocity;
    Vector3 m_angularVelocity;
    PhysicsWorld* m_world = nullptr;
    PhysicsWorld::BodyState* m_state = nullptr;
};
