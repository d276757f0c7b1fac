#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/EngineSubsystem.h"
#include "platform/scene/Tags.h"

#include <memory>
#include <optional>
#include <vector>

class CharacterController;
class Collider;
class Rigidbody;

/// The physics simulation of one engine: colliders, rigid bodies, character capsules, queries and
/// trigger events. Reached with `engine.Subsystems().Get<PhysicsWorld>()`; components register
/// themselves while enabled on an active object. Main thread only.
///
/// Each fixed step: moved transforms are pushed to the simulation, bodies are stepped and their poses
/// written back to their transforms, then trigger overlaps are compared with the last step and
/// OnTriggerEnter / OnTriggerExit go to the enabled behaviours of both objects.
/// Queries between steps see colliders where the last step (or SyncTransforms) left them.
class PhysicsWorld final : public EngineSubsystem {
public:
    /// Per-collider and per-body simulation state; defined where the simulation lives.
    struct ColliderState;
    struct BodyState;
    struct Impl;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// m/s^2; default (0, -9.81, 0).
    Vector3 Gravity() const { return m_gravity; }
    void SetGravity(const Vector3& gravity);

    void FixedStep(float fixedDelta) override;
    /// Pushes transforms moved since the last step (colliders, kinematic bodies, teleported bodies)
    /// to the simulation now, so queries see them.
    void SyncTransforms();

    /// Nearest hit along a ray; `direction` need not be unit length (a zero one logs and returns none).
    /// `layerMask` has bit n set for SceneObject layer n. Triggers are skipped unless asked for;
    /// colliders the ray starts inside are not hit. Distances are capped at 1e5.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = Mathf::kInfinity,
                                      unsigned layerMask = Layers::kDefaultRaycastMask,
                                      bool includeTriggers = false) const;
    /// Nearest hit on the segment from `from` to `to`.
    std::optional<RaycastHit> Linecast(const Vector3& from, const Vector3& to,
                                       unsigned layerMask = Layers::kDefaultRaycastMask,
                                       bool includeTriggers = false) const;
    /// Every hit along the ray (one per collider), nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = Mathf::kInfinity,
                                       unsigned layerMask = Layers::kDefaultRaycastMask,
                                       bool includeTriggers = false) const;
    /// Sweeps a sphere of `radius` from `origin`; nearest hit along the way.
    std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                         float maxDistance = Mathf::kInfinity,
                                         unsigned layerMask = Layers::kDefaultRaycastMask,
                                         bool includeTriggers = false) const;

    /// Registered colliders (including character capsules), for tests and tools.
    size_t ColliderCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    /// One convex sweep result for the character capsule.
    struct SweepHit {
        float fraction = 1.0f;
        Vector3 normal;
        Vector3 point;
        const void* object = nullptr; ///< What was hit (opaque).
    };

    void AddCollider(Collider& collider);
    /// `notify` delivers exits for the collider's current trigger overlaps.
    void RemoveCollider(Collider& collider, bool notify);
    /// Shape parameters or the trigger flag changed.
    void RebuildCollider(Collider& collider);
    Bounds ColliderBounds(const Collider& collider) const;
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void RebuildBody(Rigidbody& body);

    /// Compares this step's confirmed trigger overlaps with the last and delivers enter / exit.
    void UpdateTriggers();
    /// Calls OnTriggerEnter / OnTriggerExit on the live, enabled behaviours of both objects.
    static void DeliverTrigger(const Ref<Collider>& trigger, const Ref<Collider>& other, bool enter);

    // Rigidbody access.
    Vector3 BodyVelocity(const BodyState& body) const;
    void SetBodyVelocity(BodyState& body, const Vector3& velocity);
    Vector3 BodyAngularVelocity(const BodyState& body) const;
    void SetBodyAngularVelocity(BodyState& body, const Vector3& radiansPerSecond);
    void ApplyBodyForce(BodyState& body, const Vector3& force, bool impulse);
    void SetBodyPose(BodyState& body, const Vector3& position, const Quaternion& rotation);
    bool BodySleeping(const BodyState& body) const;
    void WakeBody(BodyState& body);

    // Character capsule access: `self` is the capsule's own collider (ignored by its queries).
    /// Sweeps the capsule's centre from `from` to `to`; false when nothing is in the way.
    /// Grows whenever something a query could meet changes: a collider or body added, removed, rebuilt,
    /// moved or put on another layer. Equal readings mean a query asked again gets the same answer.
    uint64_t Revision() const { return m_revision; }
    bool SweepCollider(const Collider& self, const Vector3& from, const Vector3& to, SweepHit& hit) const;
    /// Closest contact between the capsule centred at `center` and the object of `hit`: replaces the
    /// hit's normal and point with more exact ones and gives the gap (negative when overlapping).
    /// False (hit unchanged) when they are too far apart.
    bool RefineContact(const Collider& self, const Vector3& center, SweepHit& hit, float& distance) const;
    /// Ray that ignores `self` and triggers.
    bool RayIgnoring(const Collider& self, const Vector3& from, const Vector3& to, SweepHit& hit) const;
    /// Displacement that takes the capsule centred at `center` out of the deepest overlap, plus `skin`;
    /// zero when it touches nothing.
    Vector3 PenetrationPush(const Collider& self, const Vector3& center, float skin) const;
    /// Places the capsule's collision object at `center` now.
    void PlaceCollider(const Collider& self, const Vector3& center);

    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    std::unique_ptr<Impl> m_impl;
    uint64_t m_revision = 0;
};
