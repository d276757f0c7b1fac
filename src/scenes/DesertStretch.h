#pragma once

class Scene;
class SceneObject;

/// A test stretch of desert: dune terrain, rocks and cacti, a mud-brick house and a stone tower, all under
/// one root object "Desert". Built from procedural meshes; no colliders yet.
class DesertStretch {
public:
    /// Ground height at world (x, z), scene units; flat enough around the buildings to stand them on.
    static float Height(float x, float z);
    static SceneObject& Build(Scene& scene);

    /// The terrain covers [-kHalfSize, kHalfSize] on x and z.
    static constexpr float kHalfSize = 110.0f;
};
