#pragma once

#include "platform/math/Vector3.h"

#include <vector>

class SceneObject;
class SoundLibrary;

/// The Wickmaw, authored: WickmawModel with its navigation agent, a 3D audio source (its walking loop and
/// footsteps are heard from far off, before it is seen), colliders over its whole body, arms, head and
/// lamp (a hit on any of them counts), a flickering light in the lamp that the lamp's glow switches with,
/// WM_Lamp and WM_Roaming walking `circuit`.
class WickmawPrefab {
public:
    /// Builds "Wickmaw" under `parent` at `at` facing `yaw` degrees; its waypoints go under a
    /// "WickmawWaypoints" empty beside it.
    static SceneObject& Build(SceneObject& parent, const Vector3& at, float yaw,
                              const std::vector<Vector3>& circuit);
    /// Given `sounds`, sets the creature's clips.
    static void Link(SceneObject& creature, SoundLibrary* sounds);
};
