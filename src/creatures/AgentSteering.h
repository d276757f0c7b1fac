#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class NavMeshAgent;

/// How the creatures turn while their navigation agent walks them (the agent never rotates its object).
class AgentSteering {
public:
    /// `current` turned toward the flat direction from `from` to `target`, `fraction` of the way (clamped to
    /// [0, 1]). With no flat direction (the target straight above, below or on `from`) it stays `current`.
    static Quaternion TurnedToward(const Quaternion& current, const Vector3& from, const Vector3& target,
                                   float fraction);
    /// When the agent has a path, sets its acceleration to the angle in degrees between `forward` and the way
    /// to its steering target (at least one), times its speed: hard braking and speeding up in turns, barely
    /// any on a straight run.
    static void SetDynamicAcceleration(NavMeshAgent& agent, const Vector3& forward);
};
