#pragma once

#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

/// A static triangle mesh in the object's local space (scaled with the transform). Not simulated
/// as part of a moving body: on an object with a Rigidbody it stays a static collider.
class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    /// See SetMesh.
    MeshCollider(std::vector<Vector3> vertices, std::vector<uint32_t> indices);

    ColliderShape Shape() const override { return ColliderShape::Mesh; }
    /// Three indices per triangle. Out-of-range indices or a count not divisible by 3 log a warning
    /// and leave the mesh empty.
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }

private:
    std::vector<Vector3> m_vertices;
    std::vector<uint32_t> m_indices;
};
