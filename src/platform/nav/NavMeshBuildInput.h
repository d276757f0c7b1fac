#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshBuildSettings.h"

#include <cstdint>
#include <vector>

/// Walkable static geometry for a bake: world-space triangles plus the build settings.
/// A triangle is ground when its front face points up: corners clockwise seen from above
/// (the engine's front-face winding). Steeper or downward-facing triangles only block.
struct NavMeshBuildInput {
    std::vector<Vector3> vertices; ///< World space.
    std::vector<int> indices;      ///< Three per triangle, into `vertices`.
    NavMeshBuildSettings settings;

    /// Appends a mesh given in local space, moved into the world by `localToWorld`.
    void AddMesh(const std::vector<Vector3>& localVertices, const std::vector<int>& localIndices,
                 const Matrix4x4& localToWorld = Matrix4x4::Identity);
    size_t TriangleCount() const { return indices.size() / 3; }
    /// 64-bit FNV-1a of the vertices, indices and settings: equal inputs give equal hashes.
    uint64_t Hash() const;
};
