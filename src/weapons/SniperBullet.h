#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Rigidbody;

/// The rifle's visible bullet: hidden under the rifle until a shot throws it along the shot's line, where
/// the physics engine carries it for show (nothing reacts to its contacts). Needs a Rigidbody on its object.
class SniperBullet : public Behaviour {
public:
    /// Magnitude of the launch, read as `forceMode` says.
    float force = 100.0f;
    ForceMode forceMode = ForceMode::VelocityChange;

    /// Remembers the body, the parent and the local pose, and hides the bullet. Called by the rifle once.
    void Init();
    /// Off the rifle into the world (keeping its world pose), shown, stopped, then launched along `rayDir`.
    void Release(const Vector3& rayDir);
    /// Hidden and back on the rifle at its local pose.
    void Restore();

private:
    Ref<SceneObject> parent;
    Quaternion localRot;
    Vector3 locaPos;
    Ref<Rigidbody> rb;
    Vector3 zeroVec;
};
