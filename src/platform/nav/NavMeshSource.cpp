/*
 * Keeps a triangle mesh in local space and adds it to a bake input on request. The transform is
 * read at that moment, so moving the object later does not alter triangles already appended.
 */
#include "platform/nav/NavMeshSource.h"

#include "platform/nav/NavMeshBuildInput.h"
#include "platform/scene/SceneObject.h"

NavMeshSource::NavMeshSource(std::vector<Vector3> vertices, std::vector<int> indices)
    : m_vertices(std::move(vertices)), m_indices(std::move(indices)) {}

void NavMeshSource::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
}

void NavMeshSource::SetBox(const Vector3& size) {
    const Vector3 h = size * 0.5f;
    // Corners 0 to 3 are the bottom and 4 to 7 lie directly above them. A size of (2, 4, 6) puts
    // corner 0 at (-1, -2, -3) and corner 6 at (1, 2, 3).
    m_vertices = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
                  {-h.x, h.y, -h.z},  {h.x, h.y, -h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    // Each face clockwise seen from outside.
    m_indices = {
        4, 7, 6, 4, 6, 5, // top
        0, 1, 2, 0, 2, 3, // bottom
        0, 4, 5, 0, 5, 1, // -z
        2, 6, 7, 2, 7, 3, // +z
        3, 7, 4, 3, 4, 0, // -x
        1, 5, 6, 1, 6, 2, // +x
    };
}

void NavMeshSource::AppendWorldTriangles(NavMeshBuildInput& input) const {
    input.AddMesh(m_vertices, m_indices, GetTransform().LocalToWorldMatrix());
}
