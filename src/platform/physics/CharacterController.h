#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"

/// An upright capsule moved only by Move: collide and slide over the static world and bodies, with
/// a slope limit, step offset and snapping to the ground while grounded. It is a collider too (rays
/// hit it, triggers see it) but never a trigger; the transform's rotation and scale do not affect it.
class CharacterController final : public Collider {
public:
    CharacterController() = default;
    CharacterController(float radius, float height, const Vector3& center = Vector3::Zero);

    ColliderShape Shape() const override { return ColliderShape::Capsule; }

    /// Full height, caps included (never less than twice the radius). Default 2.
    float Height() const { return m_height; }
    void SetHeight(float height);
    /// Default 0.5.
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    /// Steepest walkable ground, degrees from horizontal, clamped to [0, 90]. Default 45.
    float SlopeLimit() const { return m_slopeLimit; }
    void SetSlopeLimit(float degrees);
    /// Tallest ledge climbed without jumping, scene units, clamped to [0, height]. Default 0.3.
    float StepOffset() const { return m_stepOffset; }
    void SetStepOffset(float offset);
    /// Gap kept between the capsule and what it touches. Clamped to [0.001, 0.1]; default 0.01.
    float SkinWidth() const { return m_skinWidth; }
    void SetSkinWidth(float skin);

    /// Moves by `motion` (world units, usually velocity * deltaTime) as far as the world allows and
    /// returns what the capsule touched. Does nothing outside a physics world.
    CollisionFlags Move(const Vector3& motion);
    /// True after a Move that ended on walkable ground.
    bool IsGrounded() const { return m_isGrounded; }
    /// Displacement of the last Move divided by the delta time it ran in (m/s).
    Vector3 Velocity() const { return m_velocity; }
    CollisionFlags Flags() const { return m_flags; }
    /// Surface normal of the ground under the capsule after the last Move (Up when airborne).
    Vector3 GroundNormal() const { return m_groundNormal; }

private:
    struct Pass;
    /// A move's inputs and where it ended: the same move again in an unchanged world ends the same, so a
    /// character standing still sweeps nothing.
    struct LastMove {
        bool valid = false;
        uint64_t worldRevision = 0;
        Vector3 start, motion, end, groundNormal;
        bool wasGrounded = false, grounded = false;
        CollisionFlags flags = CollisionFlags::None;
    };
    /// The end of the move from `start` by `motion`, swept unless LastMove knows it.
    Vector3 Sweep(const Vector3& start, const Vector3& motion, Pass& pass);
    Vector3 SlideMove(const Vector3& start, const Vector3& motion, bool horizontal, Pass& pass) const;
    Vector3 DownMove(const Vector3& start, float distance, Pass& pass) const;
    Vector3 Depenetrate(const Vector3& start) const;
    /// Called where a sweep stopped: exact normal and point into `hit`, skin gap restored in `p`.
    void Arrive(Vector3& p, PhysicsWorld::SweepHit& hit) const;
    /// Walkable ground under a downward hit (the hit itself, or the top just past an edge).
    /// Records it in `pass`.
    bool GroundUnder(const Vector3& center, const PhysicsWorld::SweepHit& hit, Pass& pass) const;
    bool Walkable(const Vector3& normal) const;
    void Classify(const Vector3& normal, Pass& pass) const;

    float m_height = 2.0f;
    float m_radius = 0.5f;
    float m_slopeLimit = 45.0f;
    float m_stepOffset = 0.3f;
    float m_skinWidth = 0.01f;
    bool m_isGrounded = false;
    Vector3 m_velocity;
    Vector3 m_groundNormal = Vector3::Up;
    CollisionFlags m_flags = CollisionFlags::None;
    LastMove m_lastMove;
};
