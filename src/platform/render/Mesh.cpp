/*
 * Keeps a triangle mesh in main memory and mirrors it into one interleaved vertex buffer and an
 * index buffer. The setters only replace a list and mark the mesh dirty; Bind uploads when the
 * data or the current GL context has changed. Lists are matched against each other only at upload,
 * so they can be set in any order, but RecalculateNormals works from the positions and indices
 * present when it is called.
 */
#include "platform/render/Mesh.h"

#include "platform/log/Log.h"
#include "platform/render/GpuContext.h"

#include <GLES3/gl3.h>

namespace {
// Interleaved vertex: position 3, normal 3, uv 2, colour 4.
constexpr int kVertexFloats = 12;
} // namespace

Mesh::~Mesh() {
    FreeGpu();
}

void Mesh::SetPositions(std::vector<Vector3> positions) {
    m_positions = std::move(positions);
    UpdateBounds();
    m_dirty = true;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    m_normals = std::move(normals);
    m_dirty = true;
}

void Mesh::SetUvs(std::vector<Vector2> uvs) {
    m_uvs = std::move(uvs);
    m_dirty = true;
}

void Mesh::SetColors(std::vector<Color> colors) {
    m_colors = std::move(colors);
    m_dirty = true;
}

void Mesh::SetIndices(std::vector<uint32_t> indices) {
    m_indices = std::move(indices);
    m_dirty = true;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(m_positions.size());
    // The cross product is left unnormalised, so its length is twice the triangle's area and
    // larger faces pull a shared normal further their way.
    for (size_t i = 0; i + 2 < m_indices.size(); i += 3) {
        uint32_t a = m_indices[i], b = m_indices[i + 1], c = m_indices[i + 2];
        // Skips the same out-of-range triangles that Upload drops.
        if (a >= normals.size() || b >= normals.size() || c >= normals.size()) continue;
        // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out.
        Vector3 n = Vector3::Cross(m_positions[b] - m_positions[a], m_positions[c] - m_positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // A vertex used by no triangle, or whose face normals cancel out, has a zero sum that cannot
    // be normalised, so it gets the up normal.
    for (auto& n : normals)
        n = n.SqrMagnitude() > 0 ? n.Normalized() : Vector3::Up;
    SetNormals(std::move(normals));
}

void Mesh::UpdateBounds() {
    if (m_positions.empty()) {
        m_boundsMin = m_boundsMax = Vector3::Zero;
        return;
    }
    // Starts from a real position, not zero, so a mesh far from the origin does not get a box
    // stretched to reach it.
    m_boundsMin = m_boundsMax = m_positions[0];
    for (const auto& p : m_positions) {
        m_boundsMin = Vector3::Min(m_boundsMin, p);
        m_boundsMax = Vector3::Max(m_boundsMax, p);
    }
}

bool Mesh::Bind() {
    if (GpuContext::Current() == 0) return false;
    if (m_gpuContext != GpuContext::Current()) {
        // Handles of another (maybe destroyed) context are not ours to free here.
        m_vao = m_vbo = m_ibo = 0;
        m_gpuContext = GpuContext::Current();
        m_dirty = true;
    }
    if (m_dirty) Upload();
    // Tested after the upload, so a mesh whose triangles were all dropped also reports nothing to
    // draw.
    if (m_gpuIndexCount == 0) return false;
    glBindVertexArray(m_vao);
    return true;
}

void Mesh::Upload() {
    m_dirty = false;
    const size_t n = m_positions.size();
    std::vector<float> vertices(n * kVertexFloats);
    for (size_t i = 0; i < n; ++i) {
        // Vertex i starts at float i * 12, so vertex 2 begins at float 24, or byte 96.
        float* v = &vertices[i * kVertexFloats];
        Vector3 p = m_positions[i];
        Vector3 nor = i < m_normals.size() ? m_normals[i] : Vector3::Up;
        Vector2 uv = i < m_uvs.size() ? m_uvs[i] : Vector2{};
        Color c = i < m_colors.size() ? m_colors[i] : Color::White;
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        v[3] = nor.x, v[4] = nor.y, v[5] = nor.z;
        v[6] = uv.x, v[7] = uv.y;
        v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
    }
    std::vector<uint32_t> indices;
    indices.reserve(m_indices.size());
    bool dropped = false;
    // Whole triangles are kept or dropped together, and one or two leftover indices are ignored: 7
    // indices give at most 2 triangles.
    for (size_t i = 0; i + 2 < m_indices.size(); i += 3) {
        if (m_indices[i] >= n || m_indices[i + 1] >= n || m_indices[i + 2] >= n) {
            dropped = true;
            continue;
        }
        indices.insert(indices.end(), {m_indices[i], m_indices[i + 1], m_indices[i + 2]});
    }
    if (dropped) Log::Warning("Render: mesh has indices past its vertices; those triangles are dropped");

    // Later uploads in the same context reuse these names, and glBufferData replaces their
    // contents.
    if (!m_vao) {
        glGenVertexArrays(1, &m_vao);
        glGenBuffers(1, &m_vbo);
        glGenBuffers(1, &m_ibo);
    }
    // Bound before the rest because the vertex array records the attribute pointers and the index
    // buffer, which lets Bind restore them all with one call.
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Counts the filtered list, so it can be smaller than IndexCount.
    m_gpuIndexCount = static_cast<int>(indices.size());
}

void Mesh::FreeGpu() {
    // Names mean something only in the context that made them; deleting them in another could
    // destroy unrelated objects, so there they are just forgotten.
    if (m_vao && m_gpuContext != 0 && m_gpuContext == GpuContext::Current()) {
        glDeleteVertexArrays(1, &m_vao);
        glDeleteBuffers(1, &m_vbo);
        glDeleteBuffers(1, &m_ibo);
    }
    m_vao = m_vbo = m_ibo = 0;
}
