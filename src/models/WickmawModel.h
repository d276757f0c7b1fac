#pragma once

class Scene;
class SceneObject;
class Transform;

/// The Wickmaw: a hunched, long-limbed creature about 4 units tall (antlers included) with a pale
/// skull for a head, standing on its origin and facing +Z, a lantern hanging from its right hand.
/// Joints (clip paths below the root, see RigPaths): "Hips", "Hips/Spine", ".../Spine/Neck", ".../Neck/Head"
/// with "Jaw", ".../Spine/ArmL" with "ForearmL" and "HandL", the same for "ArmR" whose hand holds "Lamp" (see
/// LanternModel: its glass "LampGlow" is emissive, "LampLight" the place for a point light), "Hips/LegL" with
/// "ShinL" and "FootL", the same for "LegR". The clips never move the root.
///
/// The root's Animator has "Walk" (the entry state, looping), "Idle" and "Die" (entered from any
/// state by the trigger "Die"). The creature sets the animator's speed to its walking speed x 0.235
/// (2 x 0.235); the walk state plays at the inverse, keeping its authored pace there. Walk sends
/// "PlayFootSteps" at each footfall.
class WickmawModel {
public:
    /// The animator speed the creature walks the states with.
    static constexpr float kWalkDrive = 2.0f * 0.235f;

    /// Builds "Wickmaw" under `parent` (nullptr: a scene root) at the parent's origin.
    static SceneObject& Build(Scene& scene, Transform* parent = nullptr);
};
