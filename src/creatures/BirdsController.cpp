/*
 * Fills a flock from one template at start and keeps a single dead bird hidden until it is told
 * where one fell. Each bird gets the shared services and a pointer back to this controller, which
 * supplies paths by random draw. Created objects are held by references that may be empty, so they
 * are tested before use.
 */
#include "creatures/BirdsController.h"

#include "creatures/FlyingBird.h"
#include "creatures/PickupBird.h"
#include "level/HintManager.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

void BirdsController::Start() {
    Scene& scene = GetObject().GetScene();
    HintManager* hints = story.hints.Get();
    // A count of zero or less gives an empty flock; cast directly, a negative one would become a
    // huge size.
    AllBirds.assign(static_cast<size_t>(NumberOfBirds > 0 ? NumberOfBirds : 0), {});
    for (Ref<::FlyingBird>& slot : AllBirds) {
        // Offsets are whole units with the upper bound excluded, as Pick relies on too: x and z
        // run from -50 to 49, and the height stays the template's.
        const int x = Random::Range(-kSpawnHalfSide, kSpawnHalfSide);
        const int z = Random::Range(-kSpawnHalfSide, kSpawnHalfSide);
        const Vector3 at = FlyingBird.Position() + Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z));
        SceneObject* bird = FlyingBird.Instantiate(scene, at, Quaternion::Identity, &GetTransform());
        slot = bird ? bird->GetComponent<::FlyingBird>() : nullptr;
        if (::FlyingBird* b = slot.Get()) {
            b->story = story;
            b->flock = this;
        }
    }
    if (AllBirds.empty() || !AllBirds[0]) {
        Log::Warning("Birds: the flock has no first bird to carry its hint");
    } else if (hints) {
        hints->Add(AllBirds[0]->GetObject(), HintType::FlyingBird, 0);
    }
    SceneObject* dummy = DeadBirdDummy.Instantiate(scene);
    DeadBird = dummy ? dummy->GetComponent<PickupBird>() : nullptr;
    if (!DeadBird) {
        Log::Warning("Birds: no dead bird to pick up");
        return;
    }
    DeadBird->story = story;
    // Kept inactive until ActivateDummy places it; its hint is registered all the same.
    dummy->SetActive(false);
    if (hints) hints->Add(*dummy, HintType::DeadBird, 1);
}

// Returns nullptr for an empty list and also when the drawn reference is empty, so callers must
// accept null.
PathContainer* BirdsController::Pick(const std::vector<Ref<PathContainer>>& paths) {
    if (paths.empty()) return nullptr;
    return paths[static_cast<size_t>(Random::Range(0, static_cast<int>(paths.size())))].Get();
}

PathContainer* BirdsController::RandomPath() const {
    return Pick(roamingPath);
}

void BirdsController::ActivateDummy(Transform& hitBird) {
    PickupBird* dead = DeadBird.Get();
    if (!dead) return;
    Transform& t = dead->GetTransform();
    t.SetPosition(hitBird.Position());
    t.SetRotation(hitBird.Rotation());
    Engine& engine = GetObject().GetScene().GetEngine();
    // The new pose goes to the physics world before the object is activated and its body's speeds
    // are cleared.
    engine.Subsystems().Get<PhysicsWorld>().SyncTransforms();
    // Shown first, so the marker has the dead bird to point at.
    dead->GetObject().SetActive(true);
    if (HintManager* hints = story.hints.Get()) hints->Show();
    // It drops from where the bird was hit, not with whatever speed it had when last taken.
    if (Rigidbody* body = dead->GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3::Zero);
        body->SetAngularVelocity(Vector3::Zero);
    }
}

void BirdsController::FlyAwayOtherBirds() {
    // Each bird draws separately, so two may share a path, and with no escape paths every FlyAway
    // receives nullptr.
    for (const Ref<::FlyingBird>& bird : AllBirds)
        if (::FlyingBird* b = bird.Get()) b->FlyAway(Pick(fleePath));
}
