/*
 * Replaces the motion a child inherits from its parent with a world position and a flattened
 * heading.
 */
#include "scenes/KeepUpright.h"

#include "platform/scene/SceneObject.h"

void KeepUpright::LateUpdate() {
    Transform& t = GetTransform();
    const Transform* parent = t.Parent();
    if (!parent) return;
    const Vector3 forward = parent->Forward();
    const Vector3 level(forward.x, 0.0f, forward.z);
    t.SetPosition(parent->Position() + offset);
    // A forward pointing straight up or down flattens to nothing, leaving no heading to look
    // along.
    if (level.SqrMagnitude() > 1e-6f) t.SetRotation(Quaternion::LookRotation(level, Vector3::Up));
}
