#pragma once

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshBuildInput.h"

#include <vector>

// Small worlds for the navigation tests, all flat at y = 0 with a few big triangles.
namespace NavFixtures {

/// A floor rectangle [x0, x1] x [z0, z1] at height y, two triangles facing up.
inline void AddQuad(std::vector<Vector3>& v, std::vector<int>& idx, float x0, float z0, float x1, float z1,
                    float y = 0.0f) {
    const int b = static_cast<int>(v.size());
    v.insert(v.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

/// A 40 x 40 plane centred on the origin, as a 2 x 2 grid of quads (8 triangles).
inline NavMeshBuildInput Plane() {
    NavMeshBuildInput in;
    for (float x : {-20.0f, 0.0f})
        for (float z : {-20.0f, 0.0f})
            AddQuad(in.vertices, in.indices, x, z, x + 20.0f, z + 20.0f);
    return in;
}

/// An L-shaped corridor 4 wide: up +z from (0..4, 0) to z = 30, then along +x to x = 30.
inline NavMeshBuildInput LCorridor() {
    NavMeshBuildInput in;
    AddQuad(in.vertices, in.indices, 0.0f, 0.0f, 4.0f, 30.0f);
    AddQuad(in.vertices, in.indices, 4.0f, 26.0f, 30.0f, 30.0f);
    return in;
}
/// True when (x, z) is on the L corridor's floor.
inline bool InLCorridor(const Vector3& p) {
    const bool legA = p.x >= 0.0f && p.x <= 4.0f && p.z >= 0.0f && p.z <= 30.0f;
    const bool legB = p.x >= 0.0f && p.x <= 30.0f && p.z >= 26.0f && p.z <= 30.0f;
    return legA || legB;
}

/// The 40 x 40 plane plus an island x in [25, 35], z in [-5, 5] across a 5 unit gap.
inline NavMeshBuildInput PlaneWithIsland() {
    NavMeshBuildInput in = Plane();
    AddQuad(in.vertices, in.indices, 25.0f, -5.0f, 35.0f, 5.0f);
    return in;
}

inline float FlatDistance(const Vector3& a, const Vector3& b) {
    return Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
}

} // namespace NavFixtures
