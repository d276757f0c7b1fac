/*
 * Tests at intervals whether the target can be seen and reports a sighting to the Enemy on the
 * same object. Update waits for the next due time, and SightTest then runs the cheap distance and
 * angle checks before the physics line test. The public isInLineOfSight shares the cone and line
 * helpers but leaves the timer and the Enemy alone.
 */
#include "creatures/LineOfSight.h"

#include "creatures/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {
// Float noise in the angle must not push a target exactly on the cone's edge out of it (degrees).
constexpr float kAngleNoise = 1e-3f;

// Without an eyes object the sight line starts at this object's own position.
Vector3 PositionOf(const Ref<SceneObject>& object, const Transform& fallback) {
    const SceneObject* o = object.Get();
    return o ? o->GetTransform().Position() : fallback.Position();
}
} // namespace

void LineOfSight::Start() {
    if (!targetPoint) targetPoint = Engine::Current().FindWithTag("Player");
    enemy = GetComponent<Enemy>();
}

void LineOfSight::Update() {
    if (Engine::Current().Time().Time() > freshRate) SightTest();
}

void LineOfSight::SightTest() {
    freshRate = Engine::Current().Time().Time() + refreshRate;
    const SceneObject* target = targetPoint.Get();
    if (!target) return;
    const Vector3 d = target->GetTransform().Position() - PositionOf(eyesPoint, GetTransform());
    const bool near = d.SqrMagnitude() < detectRadius * detectRadius;
    // Being near replaces the cone check only; the line test below still applies, so a wall hides
    // a target 1.5 units away.
    if (!near && !InCone(*target)) return;
    const SceneObject* seen = FirstInLine(*target);
    if (seen && seen->CompareTag("Player"))
        if (Enemy* eyes = enemy.Get()) eyes->EyesTrigger();
}

bool LineOfSight::isInLineOfSight(const SceneObject& targetObject) const {
    // Stricter than SightTest: the collider must sit on this very object, where SightTest accepts
    // one on any object tagged "Player".
    return InCone(targetObject) && FirstInLine(targetObject) == &targetObject;
}

bool LineOfSight::InCone(const SceneObject& target) const {
    const Vector3 d = target.GetTransform().Position() - PositionOf(eyesPoint, GetTransform());
    return d.SqrMagnitude() < maxRadius * maxRadius &&
           Vector3::Angle(GetTransform().Forward(), d) <= maxAngle + kAngleNoise;
}

SceneObject* LineOfSight::FirstInLine(const SceneObject& target) const {
    const std::optional<RaycastHit> hit = Engine::Current().Subsystems().Get<PhysicsWorld>().Linecast(
        PositionOf(eyesPoint, GetTransform()), target.GetTransform().Position());
    Collider* collider = hit ? hit->collider.Get() : nullptr;
    // A line that hits nothing yields nullptr, which both callers treat as not seen, so a target
    // needs a collider to be noticed.
    return collider ? &collider->GetObject() : nullptr;
}
