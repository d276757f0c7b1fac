/*
 * Casts a ray straight down from the object, looks for the clip set whose material was hit, and
 * has that set play on the source found in Start.
 */
#include "audio/Footsteps.h"

#include "audio/AudioSourceX.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace Tessk::FirstPerson {

void Footsteps::Start() {
    m_AudioSource = GetComponent<AudioSource>();
    // Being in the library lets the manager pause and resume this source with the others.
    if (m_AudioSource) AudioSourceX::AddInMusicLibrary(*m_AudioSource);
}

void Footsteps::PlayFootSteps() {
    const PhysicsWorld& physics = Engine::Current().Subsystems().Get<PhysicsWorld>();
    std::optional<RaycastHit> hit = physics.Raycast(GetTransform().Position(), Vector3::Down);
    if (!hit || !hit->collider) return;
    const std::shared_ptr<PhysicsMaterial>& material = hit->collider->SharedMaterial();
    if (!material) return;
    for (DynamicFootSteps& set : dynamicFootsteps) {
        if (set.physicMaterial != material) continue;
        // A matching set ends the search even when the ground is too far: at the default height of
        // 1.8, a hit at 2.0 is silent.
        if (hit->distance <= playerHeight && m_AudioSource) set.PlaySound(*m_AudioSource);
        return;
    }
}

} // namespace Tessk::FirstPerson
