#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

class SceneObject;

/// Pose of a scene object: local position, rotation and scale under an optional parent.
/// World values are computed from the parent chain on demand. Angles in degrees.
class Transform {
public:
    explicit Transform(SceneObject& object);

    SceneObject& GetObject() const { return m_object; }

    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p) { m_localPosition = p, Touch(); }
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q) { m_localRotation = q, Touch(); }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s) { m_localScale = s, Touch(); }
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& euler);

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& euler);
    /// Product of the scales up the chain (ignores skew).
    Vector3 LossyScale() const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }
    /// Rotates by Euler degrees about the local axes.
    void Rotate(const Vector3& euler);
    /// Turns forward toward `worldPoint`, keeping `up` as close as possible.
    void LookAt(const Vector3& worldPoint, const Vector3& up);
    void LookAt(const Vector3& worldPoint);

    Transform* Parent() const { return m_parent; }
    /// Reparents; with `worldPositionStays` the world pose is kept. nullptr makes it a root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    /// Child by index; nullptr when out of range.
    Transform* GetChild(int index) const;
    int SiblingIndex() const;
    /// Children whose objects are switched on, in sibling order; kept until a child is added, removed or
    /// switched, so walking a live hierarchy skips idle children at no cost.
    const std::vector<Transform*>& ActiveChildren() const;
    /// Descendant by path of names ("Props/BoneFire"); nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

    /// A number that grows whenever this transform's or an ancestor's pose or parent changes: equal
    /// readings mean the world pose is as it was (a static collider need not be read again).
    uint64_t LastChange() const;
    /// A number that grows whenever any parent, child list or object name changes: equal readings mean
    /// every path lookup below any transform finds what it found before.
    static uint64_t HierarchyVersion();

private:
    friend class SceneObject;
    friend class Engine;
    void DetachChild(Transform& child);
    void ChildSwitched() { m_activeChildrenStale = true; }
    /// Drops every hierarchy link without callbacks (the object is being destroyed).
    void Unlink();
    /// Marks the local pose or the parent as changed.
    void Touch();
    static void HierarchyChanged();

    SceneObject& m_object;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    mutable std::vector<Transform*> m_activeChildren;
    mutable bool m_activeChildrenStale = true;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale;
    uint64_t m_changed = 0;
};
