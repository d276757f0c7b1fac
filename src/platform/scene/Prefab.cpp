/*
 * Runs the builder and then sets the pose, so an Awake fired during the build sees the builder's
 * own pose.
 */
#include "platform/scene/Prefab.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

SceneObject* Prefab::Instantiate(Scene& scene, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) const {
    if (!m_build) return nullptr;
    SceneObject& copy = m_build(scene, parent);
    Transform& t = copy.GetTransform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    return &copy;
}
