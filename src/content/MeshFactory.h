#pragma once

#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

class Mesh;

/// Procedural meshes with outward normals, uvs and clockwise front faces. All are centred on the
/// origin except the heightfield, which starts at the origin corner. Sizes in scene units.
class MeshFactory {
public:
    /// A box of the given full size; each face has its own four vertices and 0..1 uvs.
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::One);
    /// A UV sphere; segments around (>= 3), rings pole to pole (>= 2).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    /// An upright cylinder with caps, `height` along Y.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    /// A cone standing on its base, apex up; the base is at -height / 2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    /// An upright capsule; `height` is the total height, at least 2 * radius.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                         int ringsPerCap = 8);
    /// A flat grid in XZ facing up, subdivided `subdivisions` times along each side.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
    /// Terrain from a grid of heights: heights[z * width + x], `width` x `depth` samples (each >= 2),
    /// `cellSize` units apart, from (0, 0, 0) to ((width - 1) * cellSize, ., (depth - 1) * cellSize).
    /// UVs are in cells. A grid of the wrong size logs a warning and gives a flat 2 x 2 one.
    static std::shared_ptr<Mesh> Heightfield(const std::vector<float>& heights, int width, int depth,
                                             float cellSize);
};
