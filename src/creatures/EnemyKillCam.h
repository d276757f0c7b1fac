#pragma once

#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <functional>

class Camera;
class SceneObject;

/// An enemy's kill camera. When the attack starts it takes over from the player's camera at its pose and
/// glides to a point in front of the enemy while turning to face the enemy's eyes; at the hit it freezes
/// where it is. Nothing returns it to idle. All values are authored (zero by default).
class EnemyKillCam : public Behaviour {
public:
    /// The kill camera; its object is inactive until used and is detached from its parent then.
    Ref<Camera> deathCam;
    /// The player's camera, the flight's starting pose.
    Ref<Camera> playerCam;
    /// What the camera keeps turning toward.
    Ref<SceneObject> enemyEyes;
    /// Its position and forward place the goal: `animRange` in front, plus `posOffset`.
    Ref<SceneObject> enemyBase;
    /// Approach rates of position and rotation, per second.
    float posLerpSpeed = 0.0f;
    float rotLerpSpeed = 0.0f;
    float animRange = 0.0f;
    Vector3 posOffset;
    /// Called after the freeze at the hit: what follows the kill (authored; may be empty).
    std::function<void()> onPlayerDead;

    /// Starts a flight from the player camera's pose (a second one flies alongside the first).
    void ExecuteDeathCam();
    /// Stops every flight, freezing the camera, and logs "Player Is Dead!".
    void OnHitPlayer();

private:
    Routine PlayDeathAnimm();
    /// The goal, computed once per flight.
    Vector3 DeathCamPos() const;
    /// One frame of the flight toward `lerpPos`.
    void LerpCamTransform(const Vector3& lerpPos);
};
