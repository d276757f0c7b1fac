#pragma once

#include "platform/math/Vector3.h"

class NavMeshAgent;

namespace Ombrel::Extensions {

/// Navigation-mesh queries the enemy uses to pick places to run to.
class NavMeshX {
public:
    /// A point on the mesh near a random point at `maxDistance` around `center` (see the .cpp for the
    /// direction rule); `hitPoint` is (0, 0, 0) and the result false when the mesh has none nearby.
    static bool GetRandomPoint(const Vector3& center, Vector3& hitPoint, float maxDistance, bool DrawLine = false);
    /// Whether a complete path leads from the agent to `point`; logs the verdict. The agent's own path
    /// is not touched.
    static bool PathIsReachable(const NavMeshAgent& agent, const Vector3& point);
};

} // namespace Ombrel::Extensions
