#pragma once

class Scene;
class SceneObject;
class Transform;

/// An unlit camp fire on its origin: a ring of "Stones" round a bed of ash, a tepee of "Logs" over
/// two crossed charred ones, and a "Spit": two forked posts along X with the "SpitBar" across them.
/// Empties: "FirePoint" where the flames, embers and smoke go, and "BirdPoint" on the bar, turned so
/// a DeadBirdModel parented there lies along the bar. About 2.3 units wide with the spit. No animation.
class BonfireModel {
public:
    /// Builds "BonfireModel" under `parent` (nullptr: a scene root) at the parent's origin.
    static SceneObject& Build(Scene& scene, Transform* parent = nullptr);
};
