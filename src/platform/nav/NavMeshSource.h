#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <vector>

struct NavMeshBuildInput;

/// Marks static geometry for the navigation bake. Holds a triangle mesh in the object's local
/// space; NavMesh::BakeScene collects it in world space from every active object. Ground faces
/// wind clockwise seen from above (see NavMeshBuildInput).
class NavMeshSource : public Component {
public:
    NavMeshSource() = default;
    NavMeshSource(std::vector<Vector3> vertices, std::vector<int> indices);

    /// Replaces the mesh. Takes effect at the next bake.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    /// A closed box of `size` centred on the object (its top is ground, its sides block).
    void SetBox(const Vector3& size);

    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    const std::vector<int>& Indices() const { return m_indices; }

    /// Appends this mesh, moved into world space by the object's current transform.
    void AppendWorldTriangles(NavMeshBuildInput& input) const;

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_indices;
};
