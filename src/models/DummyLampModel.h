#pragma once

class Scene;
class SceneObject;
class Transform;

/// The dummy lamp: a lantern hanging from the arm of a wooden post wedged in stones, about 2 units
/// tall, standing on its origin with the arm along +Z. Parts: "Post", "Arm", and "Lamp" (see
/// LanternModel: its glass "LampGlow" is emissive, "LampLight" the place for a point light).
/// No animation.
class DummyLampModel {
public:
    /// Builds "DummyLampModel" under `parent` (nullptr: a scene root) at the parent's origin.
    static SceneObject& Build(Scene& scene, Transform* parent = nullptr);
};
