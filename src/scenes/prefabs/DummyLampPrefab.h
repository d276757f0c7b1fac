#pragma once

#include "platform/math/Vector3.h"

class SceneObject;
class SoundLibrary;

/// The dummy lamp, authored: DummyLampModel with colliders on its post and lantern, the lantern's warm
/// flickering light, its hum on a 3D source on "Lamp" that carries over the dunes, the shot's own source,
/// a burst of sparks and a puff of smoke for the hit, and DummyLamp.
class DummyLampPrefab {
public:
    /// Builds "DummyLamp" under `parent` at `at`, its arm turned to `yaw` degrees.
    static SceneObject& Build(SceneObject& parent, const Vector3& at, float yaw);
    /// Given `sounds`, sets the hum's clip.
    static void Link(SceneObject& lamp, SoundLibrary* sounds);
};
