#pragma once

class Scene;
class SceneObject;
class Transform;

/// The humanoid enemy: a gaunt, pale figure about 2 units tall with long arms, standing on its origin
/// and facing +Z. Joints (clip paths below the root, see RigPaths): "Hips", "Hips/Spine", "Hips/Spine/Neck",
/// ".../Neck/Head" with "Jaw", "Hips/Spine/ArmL" (upper arm) with "ForearmL" and "HandL", the same
/// for "ArmR", "Hips/LegL" (thigh) with "ShinL", the same for "LegR". The clips never move the root,
/// which the enemy's navigation agent does.
///
/// The root's Animator has the states "Idle" (entry), "Walk", "Run", "Attack" (right arm swing),
/// "Scream" (head back, arms out) and "Die", entered from any state by the enemy's triggers "isIdle",
/// "isWalking", "isChasing", "isAttacking", "isDamaged" and by "Die". The enemy sets the animator's
/// speed as it goes (walking 2 x 0.235, running 4.5 x 0.05, attacking 2, screaming 0.9); each state
/// plays at the inverse of that, so at those speeds every clip keeps its authored pace. Walk and Run
/// send "PlayFootSteps" at each footfall, Attack sends "KillPlayer" at the moment of the hit.
class HumanoidModel {
public:
    /// The animator speeds the enemy drives the states with.
    static constexpr float kWalkDrive = 2.0f * 0.235f;
    static constexpr float kRunDrive = 4.5f * 0.05f;
    static constexpr float kAttackDrive = 2.0f;
    static constexpr float kScreamDrive = 0.9f;

    /// Builds "Humanoid" under `parent` (nullptr: a scene root) at the parent's origin.
    static SceneObject& Build(Scene& scene, Transform* parent = nullptr);
};
