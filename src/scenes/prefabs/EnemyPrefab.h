#pragma once

#include "platform/math/Vector3.h"

class SceneObject;
class SoundLibrary;

/// The humanoid enemy, authored: HumanoidModel renamed "Enemy" with its navigation agent, a 3D audio source
/// whose footsteps carry across the sand, one capsule collider round the whole body (the eyes inside it),
/// "Eyes" at the head, a "KillCam" camera with its own ears (inactive), the kill camera, a mild footstep
/// shake, the Enemy and its sight. The waypoints are the children of `waypointParent`.
class EnemyPrefab {
public:
    /// How far the enemy sees in the dark (the cone's range): no further than it reaches in one lunge.
    static constexpr float kSightRange = 10.0f;
    /// Seconds from the kill camera's freeze to the level-failed panel.
    static constexpr float kFailPanelDelay = 1.5f;
    /// Seconds from the radio's call to the enemy setting off for the house: it keeps to its round that
    /// long, so a player who leaves the radio at once can be out of the door and round a corner first.
    static constexpr float kRadioHeardAfter = 4.0f;

    /// Builds "Enemy" under `parent` at `at` facing `yaw` degrees.
    static SceneObject& Build(SceneObject& parent, const Vector3& at, float yaw, SceneObject& waypointParent);
    /// Points the enemy, its sight and its kill camera at `player` (its camera is the kill camera's start),
    /// opens the level-failed panel after the kill and, given `sounds`, sets its clips.
    static void Link(SceneObject& enemy, SceneObject& player, SoundLibrary* sounds);
};
