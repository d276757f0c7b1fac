/*
 * Gathers meshes into one world-space triangle list and computes the key under which its bake is
 * cached. AddMesh can be called repeatedly, each call appending to the shared vertex and index
 * lists. Hash then covers both lists and the settings, so it is only meaningful once the input is
 * complete.
 */
#include "platform/nav/NavMeshBuildInput.h"

#include <cstring>

namespace {
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void HashBytes(uint64_t& h, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= kFnvPrime;
    }
}

template <class T> void HashValue(uint64_t& h, const T& value) {
    HashBytes(h, &value, sizeof(value));
}
} // namespace

void NavMeshBuildInput::AddMesh(const std::vector<Vector3>& localVertices,
                                const std::vector<int>& localIndices, const Matrix4x4& localToWorld) {
    // Must be read before the vertices are appended. With 4 vertices already stored, local index 2
    // becomes 6.
    const int base = static_cast<int>(vertices.size());
    vertices.reserve(vertices.size() + localVertices.size());
    for (const Vector3& v : localVertices)
        vertices.push_back(localToWorld.MultiplyPoint3x4(v));
    indices.reserve(indices.size() + localIndices.size());
    // Negative indices stay negative: shifting -1 by 4 would give 3, a valid index to an unrelated
    // vertex.
    for (int i : localIndices)
        indices.push_back(i < 0 ? i : i + base);
}

uint64_t NavMeshBuildInput::Hash() const {
    uint64_t h = kFnvOffset;
    // Hashing each count ahead of its data marks where the vertices end and the indices begin.
    HashValue(h, vertices.size());
    for (const Vector3& v : vertices) {
        HashValue(h, v.x);
        HashValue(h, v.y);
        HashValue(h, v.z);
    }
    HashValue(h, indices.size());
    if (!indices.empty()) HashBytes(h, indices.data(), indices.size() * sizeof(int));
    // Settings are hashed field by field; a new one must be added to these lists, or inputs
    // differing only in it would share a cached mesh.
    const NavMeshBuildSettings& s = settings;
    for (float f :
         {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
          s.maxEdgeLength, s.maxSimplificationError, s.detailSampleDistance, s.detailSampleMaxError})
        HashValue(h, f);
    for (int i : {s.minRegionArea, s.mergeRegionArea, s.maxVertsPerPoly, s.tileSizeCells})
        HashValue(h, i);
    return h;
}
