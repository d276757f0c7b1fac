/*
 * Checks triangle data before storing it and has the physics world rebuild the shape, so code that
 * reads the stored indices needs no range checks.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/log/Log.h"

#include <string>

MeshCollider::MeshCollider(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    SetMesh(std::move(vertices), std::move(indices));
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    // An empty index list passes and gives an empty shape; 4 indices fail.
    bool valid = indices.size() % 3 == 0;
    for (uint32_t i : indices)
        valid = valid && i < vertices.size();
    if (!valid) {
        Log::Warning("Physics: mesh collider with " + std::to_string(indices.size()) + " indices over " +
                     std::to_string(vertices.size()) + " vertices is invalid; left empty");
        vertices.clear();
        indices.clear();
    }
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    ShapeChanged();
}
