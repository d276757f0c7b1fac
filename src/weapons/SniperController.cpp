/*
 * Runs the sniper rifle: firing, the reload after each shot, and the zoom with its scope overlay.
 * MyUpdate reads the input and starts either a shot or a zoom change. A shot casts a ray from the
 * camera, passes damage to what it hits and starts the Reload routine, while isReloading keeps
 * MyUpdate from doing anything until that ends. Zooming flips isZooming at once, but the camera,
 * sensitivity and scope follow in ApplyZoom, behind a screen fade if there is one.
 */
#include "weapons/SniperController.h"

#include "audio/AudioManager.h"
#include "audio/AudioSourceX.h"
#include "core/PadRumble.h"
#include "core/PlayerSettings.h"
#include "core/input/ActionInput.h"
#include "level/CameraFadeX.h"
#include "level/HudRequests.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/math/Ray.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "player/CameraShakerCalling.h"
#include "player/firstperson/FirstPersonController.h"
#include "weapons/IDamageable.h"
#include "weapons/SniperBullet.h"

namespace {
constexpr float kShotVolume = 0.3f;
constexpr float kEmptyVolume = 0.5f;
constexpr float kReloadVolume = 0.3f;

Engine& CurrentEngine() {
    return Engine::Current();
}
} // namespace

void SniperController::Awake() {
    Transform& t = GetTransform();
    // The rest pose is taken here, before OnEnable first applies startRot; OnDisable uses it to
    // undo whatever animation left behind.
    startPos = t.LocalPosition();
    startRot = t.LocalRotation();
    if (Camera* cam = playerCam.Get()) defaultLayerMask = cam->CullingMask();
    anim = GetComponent<Animator>();
    source = GetComponent<AudioSource>();
    cameraShaker = GetComponent<CameraShakerCalling>();
    muzzleFlashes.clear();
    for (ParticleSystem* flash : GetObject().GetComponentsInChildren<ParticleSystem>(true))
        muzzleFlashes.emplace_back(flash);
    needToReload = false;
    currentBullets = maxBullets;
    if (AudioSource* s = source.Get()) AudioSourceX::AddInMusicLibrary(*s);
    if (SniperBullet* bullet = sniperBullet.Get()) bullet->Init();
}

void SniperController::OnEnable() {
    GetTransform().SetLocalRotation(startRot);
}

void SniperController::OnDisable() {
    if (AudioSource* s = source.Get()) {
        s->Stop();
        s->SetClip(nullptr);
    }
    isRunning = false;
    Transform& t = GetTransform();
    t.SetLocalPosition(startPos);
    t.SetLocalRotation(startRot);
}

void SniperController::MyUpdate() {
    if (isReloading) return;
    isRunning = firstPerson && firstPerson->IsRunning();
    Animator* animator = anim.Get();
    if (isRunning) {
        // Running ends the zoom and returns before the input is read, so the rifle can neither
        // fire nor zoom during a run.
        if (isZooming) Zoom_InOut();
        if (animator) animator->SetBool("isRunning", true);
        return;
    }
    if (!isZooming && animator) animator->SetBool("isRunning", false);
    ActionInput input = ActionInput::Of(CurrentEngine());
    if (input.Down(GameAction::Fire) && !needToReload) ShootSniper();
    if (ZoomTurns(input)) Zoom_InOut();
}

bool SniperController::ZoomTurns(const ActionInput& input) const {
    // In toggle mode each press flips the zoom. In hold mode a flip is due only while state and
    // control differ: not zoomed but held gives true, and on the next frame both are true, so
    // nothing more happens.
    if (PlayerSettings::Of(CurrentEngine()).Toggles(PlayerSettings::Value::ZoomMode))
        return input.Down(GameAction::Zoom);
    // Held: zoomed while the control is down, so a press during a reload or a run zooms once it is over.
    return isZooming != input.Held(GameAction::Zoom);
}

void SniperController::ShootSniper() {
    AudioSource* s = source.Get();
    // Returns before needToReload and isReloading are set, so each further press clicks again
    // without starting a reload.
    if (currentBullets == 0) {
        Log::Warning("Sniper Bullets Are Empty!");
        if (s) AudioSourceX::XPlayOneShot(AudioSourceX::SetVolume(*s, kEmptyVolume), emptyClip);
        return;
    }
    Camera* cam = playerCam.Get();
    // (0.5, 0.5) is the middle of the view, so the shot goes where the crosshair points; without a
    // camera it follows the rifle's own forward axis.
    const Ray ray = cam ? cam->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f))
                        : Ray(GetTransform().Position(), GetTransform().Forward());
    if (SniperBullet* bullet = sniperBullet.Get()) bullet->Release(ray.direction);
    needToReload = true;
    currentBullets -= 1;
    if (s) AudioSourceX::XPlay(AudioSourceX::SetVolume(*s, kShotVolume), shootClip);
    if (Animator* animator = anim.Get()) animator->SetTrigger("ShootSniper");
    if (CameraShakerCalling* shaker = cameraShaker.Get()) shaker->ShakeCameraInstance();
    PadRumble::Play(CurrentEngine(), PadRumble::kShotStrength, PadRumble::kShotSeconds);
    PlayMuzzleFlash();
    SceneObject* hit = HitAlong(ray.origin, ray.direction);
    CurrentEngine().Trace().Emit("shot", {{"object", hit ? hit->Name() : std::string("none")},
                                          {"bullets", currentBullets}});
    // Set before the routine starts, since Reload is what clears it again.
    isReloading = true;
    StartRoutine(Reload(kReloadDelay));
}

SceneObject* SniperController::HitAlong(const Vector3& origin, const Vector3& direction) {
    PhysicsWorld& physics = CurrentEngine().Subsystems().Get<PhysicsWorld>();
    // Whatever moved this frame is hit where it is now, not where the last physics step left it.
    physics.SyncTransforms();
    const std::optional<RaycastHit> hit = physics.Raycast(origin, direction, static_cast<float>(shootRange));
    Collider* collider = hit ? hit->collider.Get() : nullptr;
    if (!collider) return nullptr;
    SceneObject& struck = collider->GetObject();
    if (IDamageable* target = struck.GetComponentInParent<IDamageable>()) {
        const Vector3 camPos = playerCam ? playerCam->GetTransform().Position() : origin;
        // IDamageable is not a Component itself, so the cast finds the object that owns it, which
        // may be an ancestor of the one struck. The name is traced before DoDamage runs, whatever
        // that does to the object.
        const auto* owner = dynamic_cast<const Component*>(target);
        CurrentEngine().Trace().Emit("damage", {{"object", owner ? owner->GetObject().Name() : struck.Name()}});
        target->DoDamage((hit->point - camPos).Normalized());
    }
    return &struck;
}

// Waits firstWait so the shot can play out, leaves the zoom, then reloads for kReloadWork seconds
// before the bullet goes back on the rifle and input is accepted again.
Routine SniperController::Reload(float firstWait) {
    co_await Wait::Seconds(firstWait);
    if (isZooming) Zoom_InOut();
    // After the last bullet there is nothing to load: with maxBullets at 5, the fifth shot brings
    // the count to 0, and control returns here without the reload animation or sound.
    if (currentBullets == 0) {
        needToReload = false;
        isReloading = false;
        Log::Error("Can't Reload Weapon!");
        co_return;
    }
    needToReload = false;
    if (Animator* animator = anim.Get()) animator->SetTrigger("ReloadSniper");
    if (AudioManager* audio = story.audio.Get()) audio->PlaySfx(reloadClip, true, kReloadVolume);
    co_await Wait::Seconds(kReloadWork);
    if (SniperBullet* bullet = sniperBullet.Get()) bullet->Restore();
    isReloading = false;
}

void SniperController::Zoom_InOut() {
    isZooming = !isZooming;
    Ref<SniperController> self = this;
    // The callback reads isZooming when the fade is done, not when it was asked for, so a flip in
    // the meantime is respected. It holds a Ref and checks it, because the rifle may be gone by
    // then.
    if (CameraFadeX* fade = story.fade.Get()) {
        fade->In(kZoomFadeIn, false, [self] {
            if (SniperController* rifle = self.Get()) rifle->ApplyZoom();
        });
    } else {
        ApplyZoom();
    }
    if (Animator* animator = anim.Get()) {
        animator->SetBool("isZooming", isZooming);
        animator->SetTrigger("ZoomTrigger");
    }
}

void SniperController::ApplyZoom() {
    if (isZooming) cameraZooming.ZoomIn();
    else cameraZooming.ZoomOut();
    if (firstPerson) firstPerson->SetSensitivity(isZooming ? kZoomSensitivity : 1.0f);
    if (Camera* cam = playerCam.Get()) cam->SetCullingMask(isZooming ? IgnoreLayerOnZoom : defaultLayerMask);
    OpenScope(isZooming);
    CurrentEngine().Trace().Emit("zoom", {{"dir", isZooming ? "in" : "out"}});
    // Lifts the fade that Zoom_InOut began, now that the view has been switched behind it.
    if (CameraFadeX* fade = story.fade.Get()) fade->Out(kZoomFadeOut, true);
}

void SniperController::OpenScope(bool open) {
    if (HudRequests* hud = HudRequests::Current()) hud->OpenSniperScope(open);
}

void SniperController::PlayMuzzleFlash() {
    for (const Ref<ParticleSystem>& flash : muzzleFlashes)
        if (ParticleSystem* system = flash.Get()) system->Play();
}

// Asking has an effect: outside a reload it also leaves the zoom, so the scope, culling mask and
// low sensitivity do not outlast the rifle in hand.
bool SniperController::CanChangeSniper() {
    if (isReloading) return false;
    if (isZooming) Zoom_InOut();
    return true;
}
