#pragma once

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/scene/Behaviour.h"

#include <limits>

class NavMesh;

/// Walks its object over the active navigation mesh toward a destination. Joins the NavMesh
/// crowd when enabled (snapped onto the mesh) and leaves it when disabled. Each frame NavMesh
/// moves it and sets its object's world position; the rotation is never touched (the game turns
/// its creatures). Moving the object by hand is overwritten: use Warp. Lengths in scene units.
class NavMeshAgent : public Behaviour {
public:
    /// Heads for the mesh point nearest `target` (within 2 units sideways, 4 up or down). The path
    /// is searched at once (PathStatus says whether it reaches the target); the crowd takes it
    /// over during the next frames (PathPending until then). An unreachable target sends the agent
    /// to the reachable point nearest it. False (nothing changes) when the agent is not on a mesh
    /// or `target` is not near one.
    bool SetDestination(const Vector3& target);
    /// The snapped destination last set; the object's position when there is none.
    Vector3 Destination() const;
    /// Drops the path; the agent brakes to a halt.
    void ResetPath();

    float Speed() const { return m_speed; } ///< Top speed, units per second (default 3.5).
    void SetSpeed(float speed);
    float Acceleration() const { return m_acceleration; } ///< Units per second squared (default 8).
    void SetAcceleration(float acceleration);
    /// Degrees per second (default 120). Stored for the game's own turning; not used here.
    float AngularSpeed() const { return m_angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { m_angularSpeed = degreesPerSecond; }
    /// The agent halts once the remaining path is this short (default 0).
    float StoppingDistance() const { return m_stoppingDistance; }
    void SetStoppingDistance(float distance);
    float Radius() const { return m_radius; } ///< Default 0.4, at most 2.
    void SetRadius(float radius);
    float Height() const { return m_height; } ///< Default 1.8.
    void SetHeight(float height);

    /// A stopped agent keeps its path but brakes (at Acceleration) and stands still until resumed.
    bool IsStopped() const { return m_isStopped; }
    void SetIsStopped(bool stopped);
    void Stop() { SetIsStopped(true); }
    void Resume() { SetIsStopped(false); }

    /// Length of the rest of the path, corner to corner, to the trip's end. Valid once the path is
    /// ready (HasPath); before that, and with no path, it is kNoDistance (infinity).
    float RemainingDistance() const;
    static constexpr float kNoDistance = std::numeric_limits<float>::infinity();
    /// The next corner the agent heads for; its own position without a path.
    Vector3 SteeringTarget() const;
    /// A path is ready (it stays set while the crowd refines it).
    bool HasPath() const;
    /// A destination was set and its path is still being computed.
    bool PathPending() const;
    /// Complete or Partial from a successful SetDestination on; Invalid with no destination.
    NavMeshPathStatus PathStatus() const;
    /// Current velocity, units per second.
    Vector3 Velocity() const;
    /// On the active mesh (placed in the crowd).
    bool IsOnNavMesh() const;

    /// Moves the agent at once to the mesh point nearest `position` and drops its path.
    /// False (nothing moves) when no mesh is near.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;
    void PushParameters();

    NavMesh* m_nav = nullptr; // set while enabled; the engine's subsystems outlive every scene
    int m_slot = -1;
    float m_speed = 3.5f;
    float m_acceleration = 8.0f;
    float m_angularSpeed = 120.0f;
    float m_stoppingDistance = 0.0f;
    float m_radius = 0.4f;
    float m_height = 1.8f;
    bool m_isStopped = false;
};
