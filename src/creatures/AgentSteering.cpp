#include "creatures/AgentSteering.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace {
constexpr float kNoDirection = 1e-8f;
// Turning eases the body exactly onto its way, where the angle goes to nothing: under this many degrees it
// counts as this many, so a straight run from a standstill still gets going.
constexpr float kLeastAngle = 1.0f;
} // namespace

Quaternion AgentSteering::TurnedToward(const Quaternion& current, const Vector3& from, const Vector3& target,
                                       float fraction) {
    const Vector3 d = target - from;
    const Vector3 flat(d.x, 0.0f, d.z);
    if (flat.SqrMagnitude() < kNoDirection) return current;
    return Quaternion::Slerp(current, Quaternion::LookRotation(flat), fraction);
}

void AgentSteering::SetDynamicAcceleration(NavMeshAgent& agent, const Vector3& forward) {
    if (!agent.HasPath()) return;
    const Vector3 way = agent.SteeringTarget() - agent.GetTransform().Position();
    agent.SetAcceleration(std::max(Vector3::Angle(forward, way), kLeastAngle) * agent.Speed());
}
