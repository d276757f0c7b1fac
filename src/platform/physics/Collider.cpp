/*
 * Keeps a collider component registered with the physics world while it is enabled. OnEnable hands
 * it to the world, which sets m_world; SetTrigger and SetCenter store their value first and then
 * ask that world for a rebuild, which reads it.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

Collider::~Collider() {
    // Normally gone through OnDisable already; never call back into a half-destroyed object.
    if (m_world) m_world->RemoveCollider(*this, false);
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger == m_isTrigger) return;
    m_isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) {
    // No rebuild is needed, because SyncTransforms applies the materials again on each pass.
    m_material = material ? std::move(material) : PhysicsMaterial::Default();
}

void Collider::ShapeChanged() {
    if (m_world) m_world->RebuildCollider(*this);
}

Bounds Collider::GetBounds() const {
    if (m_world) return m_world->ColliderBounds(*this);
    return Bounds(GetTransform().Position(), Vector3::Zero);
}

Rigidbody* Collider::AttachedRigidbody() const {
    Rigidbody* body = GetComponent<Rigidbody>();
    // A disabled Rigidbody counts as none, as in WantedRole.
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable() {
    GetObject().GetScene().GetEngine().Subsystems().Get<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (m_world) m_world->RemoveCollider(*this, true);
}
