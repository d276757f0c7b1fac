#pragma once

class DesertKit;
class SceneObject;

/// The dune field: a height function, its drawn heightfield with a sand terrain collider and a
/// navigation source, and the invisible walls along its edge.
class DesertTerrain {
public:
    /// Ground height at world (x, z), scene units. Exactly 0 on the flattened pads of the camp and the
    /// buildings (see DesertLayout), rising into dunes away from them.
    static float Height(float x, float z);
    /// Adds "Terrain" and "Bounds" under `root`.
    static void Build(const DesertKit& kit, SceneObject& root);

    /// Distance between height samples.
    static constexpr float kCellSize = 2.5f;
};
