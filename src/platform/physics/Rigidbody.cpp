/*
 * Keeps a rigid body's settings on the component and passes changes to the physics world while the
 * body is in one. OnEnable joins the world of the scene's engine; OnDisable and the destructor
 * leave it. Mass, gravity and kinematic changes rebuild the body, while velocities, forces and
 * poses go straight to its simulation state. A detached body just stores its settings and
 * velocities. The code relies on m_world being set whenever m_state is, since it tests only
 * m_state before using both.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

Rigidbody::Rigidbody(float mass) {
    SetMass(mass);
}

Rigidbody::~Rigidbody() {
    if (m_world) m_world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which fails every ordered comparison, is
    // replaced too; isfinite catches infinity.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("Physics: rigid body mass must be positive; using 0.001");
        mass = 1e-3f;
    }
    m_mass = mass;
    if (m_world) m_world->RebuildBody(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    m_useGravity = useGravity;
    if (m_world) m_world->RebuildBody(*this);
}

void Rigidbody::SetKinematic(bool isKinematic) {
    if (isKinematic == m_isKinematic) return;
    m_isKinematic = isKinematic;
    if (m_world) m_world->RebuildBody(*this);
}

// Only stored: unlike a mass change, a drag change does not rebuild the body.
void Rigidbody::SetDrag(float drag) {
    m_drag = std::max(drag, 0.0f);
}
void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = std::max(drag, 0.0f);
}

Vector3 Rigidbody::Velocity() const {
    return m_state ? m_world->BodyVelocity(*m_state) : m_velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    m_velocity = velocity;
    if (m_state) m_world->SetBodyVelocity(*m_state, velocity);
}

Vector3 Rigidbody::AngularVelocity() const {
    // Both sources are in radians per second, so one conversion serves both; pi reads as 180
    // degrees.
    return (m_state ? m_world->BodyAngularVelocity(*m_state) : m_angularVelocity) * Mathf::kRad2Deg;
}

void Rigidbody::SetAngularVelocity(const Vector3& degreesPerSecond) {
    m_angularVelocity = degreesPerSecond * Mathf::kDeg2Rad;
    if (m_state) m_world->SetBodyAngularVelocity(*m_state, m_angularVelocity);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!m_state) {
        Log::Warning("Physics: AddForce on '" + GetObject().Name() + "', which is not in a physics world");
        return;
    }
    if (m_isKinematic) return;
    switch (mode) {
    case ForceMode::Force:
        m_world->ApplyBodyForce(*m_state, force, false);
        break;
    case ForceMode::Acceleration:
        // Scaling by mass makes the result independent of it: 3 m/s^2 on a 2 kg body becomes a
        // force of 6.
        m_world->ApplyBodyForce(*m_state, force * m_mass, false);
        break;
    case ForceMode::Impulse:
        m_world->ApplyBodyForce(*m_state, force, true);
        break;
    case ForceMode::VelocityChange:
        m_world->ApplyBodyForce(*m_state, force * m_mass, true);
        break;
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    GetTransform().SetPosition(position);
    // The pose call takes both parts, so the transform's current rotation is passed along with the
    // new position.
    if (m_state) m_world->SetBodyPose(*m_state, position, GetTransform().Rotation());
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    GetTransform().SetRotation(rotation);
    if (m_state) m_world->SetBodyPose(*m_state, GetTransform().Position(), rotation);
}

bool Rigidbody::IsSleeping() const {
    return m_state && m_world->BodySleeping(*m_state);
}

void Rigidbody::WakeUp() {
    if (m_state) m_world->WakeBody(*m_state);
}

void Rigidbody::OnEnable() {
    GetObject().GetScene().GetEngine().Subsystems().Get<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (m_world) m_world->RemoveBody(*this);
}
