/*
 * Reuses one bullet object: Init records its parent and local pose and hides it, Release detaches
 * and pushes it, and Restore hides it and puts it back. Init must come first, since the other two
 * depend on what it stores.
 */
#include "weapons/SniperBullet.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

void SniperBullet::Init() {
    rb = GetComponent<Rigidbody>();
    Transform& t = GetTransform();
    parent = t.Parent() ? &t.Parent()->GetObject() : nullptr;
    locaPos = t.LocalPosition();
    localRot = t.LocalRotation();
    GetObject().SetActive(false);
}

void SniperBullet::Release(const Vector3& rayDir) {
    GetTransform().SetParent(nullptr, true);
    GetObject().SetActive(true);
    if (Rigidbody* body = rb.Get()) {
        // Both velocities are reset before the push, so motion left from an earlier flight does
        // not add to it.
        body->SetVelocity(zeroVec);
        body->SetAngularVelocity(zeroVec);
        body->AddForce(rayDir * force, forceMode);
    }
}

void SniperBullet::Restore() {
    GetObject().SetActive(false);
    Transform& t = GetTransform();
    // The parent is set before the local pose, which is relative to it; without a recorded parent
    // the bullet stays at the root.
    t.SetParent(parent ? &parent->GetTransform() : nullptr, false);
    t.SetLocalPosition(locaPos);
    t.SetLocalRotation(localRot);
}
