#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <functional>

class Scene;
class SceneObject;
class Transform;

/// A scene-object template: a builder that authors a fresh copy of an object, and the template's own
/// world pose. Copies are built into a running scene, so their components wake as they are added.
class Prefab {
public:
    /// Builds the object (and its children) under `parent` (nullptr: a scene root) and returns it.
    using Builder = std::function<SceneObject&(Scene& scene, Transform* parent)>;

    Prefab() = default;
    Prefab(Builder build, const Vector3& position, const Quaternion& rotation = Quaternion::Identity)
        : m_build(std::move(build)), m_position(position), m_rotation(rotation) {}

    bool IsSet() const { return static_cast<bool>(m_build); }
    const Vector3& Position() const { return m_position; }
    const Quaternion& Rotation() const { return m_rotation; }

    /// A copy under `parent` at a world pose; nullptr when no builder is set.
    SceneObject* Instantiate(Scene& scene, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr) const;
    /// A copy at the template's own pose, at the scene root.
    SceneObject* Instantiate(Scene& scene) const { return Instantiate(scene, m_position, m_rotation); }

private:
    Builder m_build;
    Vector3 m_position;
    Quaternion m_rotation = Quaternion::Identity;
};
