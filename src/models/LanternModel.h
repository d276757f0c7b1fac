#pragma once

#include "platform/math/Vector3.h"

class Light;
class SceneObject;

/// A hanging lantern for the creature's hand and the dummy lamp's post: a handle, a cap, a cage of
/// bars round a glowing glass, a base. Its origin is the top of the handle, where it hangs from, and
/// it hangs down -Y, about 0.6 units tall at `size` 1.
class LanternModel {
public:
    /// Units across the flame's halo: seen from the camp, some forty units off, a clear glow.
    static constexpr float kHaloDiameter = 1.4f;

    /// Builds "Lamp" under `parent` at `localPosition`, scaled by `size`. Its glass is "LampGlow"
    /// (an emissive material); "LampLight", an empty at the flame under "LampGlow", is the place for
    /// a point light, so switching the glow off puts out the light with it.
    static SceneObject& Build(SceneObject& parent, const Vector3& localPosition, float size = 1.0f);
    /// Puts a warm, flickering point light of `intensity` reaching `range` units at the flame of `lamp` (the
    /// object Build made), with a halo that flickers with it; both go out with the glow. The light, or
    /// nullptr when the lamp has no "LampLight".
    static Light* AddFlameLight(SceneObject& lamp, float intensity, float range);
};
