/*
 * Flies the kill camera in a routine: ExecuteDeathCam checks the references and starts it,
 * PlayDeathAnimm puts the camera at the player camera's pose and moves it a step each frame. That
 * loop has no exit of its own; OnHitPlayer stops it, which leaves the camera at the last pose
 * written.
 */
#include "creatures/EnemyKillCam.h"

#include "core/PadRumble.h"

#include "creatures/CreatureTrace.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

void EnemyKillCam::ExecuteDeathCam() {
    if (!deathCam || !playerCam || !enemyEyes || !enemyBase) {
        Log::Warning("Enemy: the kill camera of '" + GetObject().Name() +
                     "' lacks a camera, the eyes or the base");
        return;
    }
    CreatureTrace::KillCam(GetObject(), "start");
    StartRoutine(PlayDeathAnimm());
}

void EnemyKillCam::OnHitPlayer() {
    StopAllRoutines();
    Log::Info("Player Is Dead!");
    PadRumble::Play(GetObject().GetScene().GetEngine(), PadRumble::kKillStrength, PadRumble::kKillSeconds);
    CreatureTrace::KillCam(GetObject(), "hit");
    if (onPlayerDead) onPlayerDead();
}

Routine EnemyKillCam::PlayDeathAnimm() {
    Transform& cam = deathCam->GetTransform();
    cam.GetObject().SetActive(true);
    cam.SetParent(nullptr, true);
    const Transform& from = playerCam->GetTransform();
    cam.SetPosition(from.Position());
    cam.SetRotation(from.Rotation());
    const Vector3 goal = DeathCamPos();
    while (true) {
        LerpCamTransform(goal);
        co_await Wait::Frame();
    }
}

Vector3 EnemyKillCam::DeathCamPos() const {
    const Transform& base = enemyBase->GetTransform();
    return base.Position() + base.Forward() * animRange + posOffset;
}

void EnemyKillCam::LerpCamTransform(const Vector3& lerpPos) {
    SceneObject* eyes = enemyEyes.Get();
    Camera* camera = deathCam.Get();
    if (!eyes || !camera) return;
    Transform& cam = camera->GetTransform();
    const float dt = Engine::Current().Time().DeltaTime();
    // The step is a share of the distance left, so the glide starts fast and slows: at rate 2 and
    // a 0.02 s frame it covers 4%. At rate 0 the camera stays put.
    cam.SetPosition(Vector3::Lerp(cam.Position(), lerpPos, dt * posLerpSpeed));
    const Vector3 look = eyes->GetTransform().Position() - cam.Position();
    // Almost on top of the eyes there is no direction to look along, so the rotation is kept.
    if (look.SqrMagnitude() < 1e-8f) return;
    // Local and world rotation agree here because the flight detached the camera from its parent.
    cam.SetLocalRotation(
        Quaternion::Slerp(cam.Rotation(), Quaternion::LookRotation(look), rotLerpSpeed * dt));
}
