#pragma once

#include "core/TimeScaleDependentMono.h"
#include "level/StoryServices.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "weapons/SniperZooming.h"

#include <cstdint>
#include <memory>
#include <vector>

class ActionInput;
class Animator;
class AudioClip;
class AudioSource;
class Camera;
class CameraShakerCalling;
class ParticleSystem;
class SniperBullet;

namespace Tessk::FirstPerson {
class FirstPersonController;
}

/// The sniper rifle in the player's hands. Fire shoots an instant hit along the camera's centre ray
/// (shootRange units) and throws the visible bullet; the rifle then reloads by itself (2.3 s), but the
/// magazine is never refilled: maxBullets shots per level. Zoom fades the screen to the scope view (field of
/// view, far plane, culling mask, overlay, lower look sensitivity) and back. No firing or zooming while the
/// player runs or the rifle reloads. Frame work stops while game time is frozen.
class SniperController : public TimeScaleDependentMono {
public:
    Ref<Tessk::FirstPerson::FirstPersonController> firstPerson;
    Ref<Camera> playerCam;
    /// The single visible bullet, a child of the rifle.
    Ref<SniperBullet> sniperBullet;
    /// The screen fade of the zoom and the reload's sound effect.
    StoryServices story;
    /// The camera's culling mask while zoomed (bit n: layer n).
    uint32_t IgnoreLayerOnZoom = 0xffffffffu;
    /// Reach of the hit ray, units.
    int shootRange = 200;
    /// Shots per level.
    int maxBullets = 5;
    /// Shots left; maxBullets at creation.
    int currentBullets = 0;
    /// The player's running state seen this frame.
    bool isRunning = false;
    /// A reload is under way; blocks all rifle input.
    bool isReloading = false;
    /// Zoomed in (flipped at the start of a toggle, before the fade).
    bool isZooming = false;
    /// A shot was fired and not yet reloaded; blocks firing.
    bool needToReload = false;
    std::shared_ptr<AudioClip> shootClip;
    std::shared_ptr<AudioClip> emptyClip;
    std::shared_ptr<AudioClip> reloadClip;
    SniperZooming cameraZooming;

    /// Look sensitivity multiplier while zoomed.
    static constexpr float kZoomSensitivity = 0.45f;
    /// Fade to the fade colour before the zoom switch, and back after it, seconds.
    static constexpr float kZoomFadeIn = 0.2f;
    static constexpr float kZoomFadeOut = 0.35f;
    /// Reload: the wait before it starts, and the work after the reload sound, seconds.
    static constexpr float kReloadDelay = 1.0f;
    static constexpr float kReloadWork = 1.3f;

    void IncrementBullets(int value) { currentBullets += value; }
    /// False while reloading; otherwise zooms out when zoomed and returns true.
    bool CanChangeSniper();

    /// Remembers the rest pose and the camera's culling mask, finds its parts, fills the magazine.
    void Awake() override;
    void OnEnable() override;
    /// Silences the rifle and puts it back at its rest pose; zoom, reload and magazine stay as they are.
    void OnDisable() override;
    void MyUpdate() override;

private:
    void ShootSniper();
    /// Damages what the centre ray meets within range; returns the object hit, or nullptr.
    SceneObject* HitAlong(const Vector3& origin, const Vector3& direction);
    Routine Reload(float firstWait);
    void Zoom_InOut();
    /// This frame's zoom control turns the scope in or out, by the player's hold-or-toggle setting.
    bool ZoomTurns(const ActionInput& input) const;
    /// Behind the fade: the camera, sensitivity, culling mask and overlay of the current zoom state.
    void ApplyZoom();
    void PlayMuzzleFlash();
    void OpenScope(bool open);

    std::vector<Ref<ParticleSystem>> muzzleFlashes;
    Ref<Animator> anim;
    Ref<AudioSource> source;
    Ref<CameraShakerCalling> cameraShaker;
    Vector3 startPos;
    Quaternion startRot;
    uint32_t defaultLayerMask = 0xffffffffu;
};
