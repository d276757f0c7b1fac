/*
 * Answers two questions with the engine's navigation mesh: where a random spot near a centre lies,
 * and whether an agent can walk to a point. Both look the mesh up through the current engine on
 * each call and keep no state.
 */
#include "core/utils/NavMeshX.h"

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/math/Vector2.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/DebugLines.h"
#include "platform/scene/Engine.h"

namespace Ombrel::Extensions {

bool NavMeshX::GetRandomPoint(const Vector3& center, Vector3& hitPoint, float maxDistance, bool DrawLine) {
    // The disc point is scaled by the centre's own x and y, so the direction leans toward the larger axis.
    Vector2 u = Random::InsideUnitCircle();
    Vector2 dir = Vector2(u.x * center.x, u.y * center.y).Normalized();
    Vector3 candidate = center + Vector3(dir.x, 0.0f, dir.y) * maxDistance;
    Engine& engine = Engine::Current();
    // `maxDistance` is used twice, as the distance from the centre to the candidate and as the
    // limit of the search round it, so the result need not lie exactly that far from the centre.
    std::optional<Vector3> found = engine.Subsystems().Get<NavMesh>().SamplePosition(candidate, maxDistance);
    if (!found) {
        hitPoint = Vector3(0, 0, 0);
        return false;
    }
    hitPoint = *found;
    if (DrawLine) engine.Subsystems().Get<DebugLines>().Add(candidate, hitPoint, Color(0, 1, 0, 1), 25.0f);
    return true;
}

bool NavMeshX::PathIsReachable(const NavMeshAgent& agent, const Vector3& point) {
    NavMeshPath path =
        Engine::Current().Subsystems().Get<NavMesh>().CalculatePath(agent.GetTransform().Position(), point);
    // A path that leads only part of the way counts as unreachable too.
    if (path.status != NavMeshPathStatus::Complete) {
        Log::Error("Path Is Not Reachable!");
        return false;
    }
    Log::Info("Valid Path Found!");
    return true;
}

} // namespace Ombrel::Extensions
