#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

/// Triangle mesh: positions, normals, uvs and vertex colours (optional, one per position) and a
/// triangle index list. Uploaded to the GPU once, on its first draw, and again only after a change.
/// Share one mesh between renderers with std::shared_ptr. Main thread only.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<Vector3>& Positions() const { return m_positions; }
    const std::vector<Vector3>& Normals() const { return m_normals; }
    const std::vector<Vector2>& Uvs() const { return m_uvs; }
    const std::vector<Color>& Colors() const { return m_colors; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }

    void SetPositions(std::vector<Vector3> positions);
    /// Missing or short lists are filled with defaults at upload (up normal, zero uv, white).
    void SetNormals(std::vector<Vector3> normals);
    void SetUvs(std::vector<Vector2> uvs);
    void SetColors(std::vector<Color> colors);
    /// Three indices per triangle, clockwise seen from the front (left-handed world).
    /// Indices past the vertex count are dropped at upload with a warning.
    void SetIndices(std::vector<uint32_t> indices);
    /// Face normals averaged at shared vertices.
    void RecalculateNormals();

    int VertexCount() const { return static_cast<int>(m_positions.size()); }
    int IndexCount() const { return static_cast<int>(m_indices.size()); }
    /// Local-space bounds of the positions (zero box when empty).
    Vector3 BoundsMin() const { return m_boundsMin; }
    Vector3 BoundsMax() const { return m_boundsMax; }

    /// Renderer side: uploads when needed in the current GL context and binds the vertex array.
    /// Returns false when there is nothing to draw.
    bool Bind();
    /// Index count uploaded by the last Bind.
    int UploadedIndexCount() const { return m_gpuIndexCount; }

private:
    void Upload();
    void FreeGpu();
    void UpdateBounds();

    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uvs;
    std::vector<Color> m_colors;
    std::vector<uint32_t> m_indices;
    Vector3 m_boundsMin;
    Vector3 m_boundsMax;

    bool m_dirty = true;
    uint32_t m_gpuContext = 0;
    uint32_t m_vao = 0;
    uint32_t m_vbo = 0;
    uint32_t m_ibo = 0;
    int m_gpuIndexCount = 0;
};
