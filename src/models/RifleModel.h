#pragma once

class Scene;
class SceneObject;
class Transform;

/// The held sniper rifle: a scoped bolt-action rifle about 1.1 units long, barrel along +Z, its origin
/// at the trigger, sized to sit at the lower right of a first-person view (about (0.22, -0.22, 0.45)
/// from the eye). Casts no shadows.
///
/// Parts: "Pose" (the joint the clips move; everything else is below it), "Stock", "Receiver",
/// "Barrel", "Muzzle" (an empty at the barrel's end, for the flash), "Scope" with "ScopeLens" (the
/// objective) and "ScopeLensRear", "Bolt" (turns up about Z and slides back along -Z) and "Magazine".
///
/// The root's Animator plays "Idle" (breathing), "Run" (lowered, bobbing), "Zoom" (raised to the eye,
/// held), "Shoot" (kick back) and "Reload" (the bolt worked back and forward, 1.2 s), driven by the
/// rifle's parameters: bools "isRunning" and "isZooming", triggers "ZoomTrigger", "ShootSniper" and
/// "ReloadSniper". Shoot and reload go back to the zoomed or the idle pose as "isZooming" says.
class RifleModel {
public:
    /// Builds "RifleModel" under `parent` (nullptr: a scene root) at the parent's origin.
    static SceneObject& Build(Scene& scene, Transform* parent = nullptr);
};
