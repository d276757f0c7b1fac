/*
 * Ties an object's movement settings to NavMesh, which does the path searching and the moving.
 * OnEnable registers the agent and keeps the slot it gets; until OnDisable, commands and queries
 * pass that slot on. Outside that span commands do nothing and queries return neutral values.
 * Speed, acceleration, radius, height and the stopped flag are stored here first, then
 * PushParameters tells NavMesh to refresh them.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMaxRadius = 2.0f;

// Non-finite or negative values fall back to `fallback`, with a warning.
float Checked(float value, float fallback, const char* name) {
    // Zero passes. NaN and infinity fail isfinite, and since the setters hand in the current field
    // as `fallback`, a bad call leaves it unchanged.
    if (std::isfinite(value) && value >= 0.0f) return value;
    Log::Warning(std::string("NavMeshAgent: bad ") + name + ", keeping the previous value");
    return fallback;
}
} // namespace

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!m_nav) return false;
    return m_nav->SetAgentDestination(m_slot, target);
}

Vector3 NavMeshAgent::Destination() const {
    return m_nav ? m_nav->AgentDestination(m_slot) : GetTransform().Position();
}

void NavMeshAgent::ResetPath() {
    if (m_nav) m_nav->ResetAgentPath(m_slot);
}

void NavMeshAgent::SetSpeed(float speed) {
    m_speed = Checked(speed, m_speed, "speed");
    PushParameters();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    m_acceleration = Checked(acceleration, m_acceleration, "acceleration");
    PushParameters();
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    m_stoppingDistance = Checked(distance, m_stoppingDistance, "stopping distance");
}

void NavMeshAgent::SetRadius(float radius) {
    // The cap applies after the check: 3 becomes 2, but infinity is rejected and keeps the old
    // radius instead of being capped.
    m_radius = std::min(Checked(radius, m_radius, "radius"), kMaxRadius);
    PushParameters();
}

void NavMeshAgent::SetHeight(float height) {
    m_height = Checked(height, m_height, "height");
    PushParameters();
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    m_isStopped = stopped;
    PushParameters();
}

float NavMeshAgent::RemainingDistance() const {
    // Infinity keeps a "close enough" comparison from succeeding while the agent is disabled; 0
    // would look like an arrival.
    return m_nav ? m_nav->AgentRemainingDistance(m_slot) : kNoDistance;
}

Vector3 NavMeshAgent::SteeringTarget() const {
    return m_nav ? m_nav->AgentSteeringTarget(m_slot) : GetTransform().Position();
}

bool NavMeshAgent::HasPath() const {
    return m_nav && m_nav->AgentHasPath(m_slot);
}

bool NavMeshAgent::PathPending() const {
    return m_nav && m_nav->AgentPathPending(m_slot);
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
    return m_nav ? m_nav->AgentPathStatus(m_slot) : NavMeshPathStatus::Invalid;
}

Vector3 NavMeshAgent::Velocity() const {
    return m_nav ? m_nav->AgentVelocity(m_slot) : Vector3::Zero;
}

bool NavMeshAgent::IsOnNavMesh() const {
    return m_nav && m_nav->AgentOnMesh(m_slot);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    return m_nav && m_nav->WarpAgent(m_slot, position);
}

void NavMeshAgent::OnEnable() {
    m_nav = &GetObject().GetScene().GetEngine().Subsystems().Get<NavMesh>();
    m_slot = m_nav->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (!m_nav) return;
    // Unregister needs the slot, so it runs before the fields are reset. The null m_nav then makes
    // a second call return early.
    m_nav->Unregister(m_slot);
    m_nav = nullptr;
    m_slot = -1;
}

void NavMeshAgent::PushParameters() {
    // While disabled, a setter changes only the stored field.
    if (m_nav) m_nav->RefreshAgentParameters(m_slot);
}
