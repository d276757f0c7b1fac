/*
 * Builds indexed triangle meshes for simple solids, a flat grid and terrain. Each shape fills a
 * local Builder, which collects vertices, settles the winding of each triangle and hands its
 * arrays to a new Mesh in Finish. The round solids describe their profile as rows that Revolve
 * sweeps around Y, with Disc adding flat caps, while the box and the grids place their vertices
 * directly. Segment, ring and subdivision counts that are too small are raised to a minimum
 * instead of being refused.
 */
#include "content/MeshFactory.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace {

/// Collects vertices and triangles; triangles are put in clockwise order as seen from their vertex normals.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    // The three arrays grow together, so the returned index names the same vertex in each of them.
    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return uint32_t(positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // For a = (0, 0, 0), b = (1, 0, 0), c = (0, 0, 1) the cross product is (0, -1, 0). With
        // normals pointing up the dot product is negative, so the triangle is stored as a, c, b.
        const Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        const Vector3 n = normals[a] + normals[b] + normals[c];
        if (Vector3::Dot(face, n) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    /// a, b, c, d in order around the quad.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // Split along the diagonal a to c. Triangle orders each half by its normals, so callers
        // may go round the quad either way.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::shared_ptr<Mesh> Finish() {
        auto mesh = std::make_shared<Mesh>();
        // The arrays are moved out, so a Builder serves for one mesh.
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUvs(std::move(uvs));
        mesh->SetIndices(std::move(indices));
        return mesh;
    }
};

/// Rings of a surface of revolution around Y: each row has a height, a radius and a normal (in the
/// XY plane at angle 0); consecutive rows are joined. Rows with radius 0 are poles.
struct Row {
    float y;
    float radius;
    Vector2 normal; // (radial, up)
    float v;
};

// Appends to whatever the builder already holds; `first` offsets the new indices. Each row gets
// segments + 1 vertices: the last sits where the first does but has u = 1 instead of 0, so the
// texture closes at the seam instead of running backwards across the final segment.
void Revolve(Builder& b, const std::vector<Row>& rows, int segments) {
    const uint32_t first = uint32_t(b.positions.size());
    for (const Row& row : rows)
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * Mathf::kPi * float(s) / float(segments);
            const float cx = std::cos(a), cz = std::sin(a);
            b.Vertex({cx * row.radius, row.y, cz * row.radius},
                     Vector3{cx * row.normal.x, row.normal.y, cz * row.normal.x}.Normalized(),
                     {float(s) / float(segments), row.v});
        }
    const uint32_t stride = uint32_t(segments + 1);
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            // With 24 segments the stride is 25, so for first = 0, r = 1, s = 2 the corners are a
            // = 27, bb = 28, c = 53 and d = 52.
            const uint32_t a = first + uint32_t(r) * stride + uint32_t(s);
            const uint32_t bb = a + 1, c = a + stride + 1, d = a + stride;
            // A pole row collapses its quads into single triangles.
            if (rows[r].radius == 0.0f) {
                // On a pole row a and bb are the same point, so the triangle a, bb, c would have
                // no area. The test is for exactly 0, so callers must store a true zero radius at
                // a pole.
                b.Triangle(a, c, d);
            } else if (rows[r + 1].radius == 0.0f) {
                // Here c and d coincide at the pole, and one of them is enough.
                b.Triangle(a, bb, d);
            } else {
                b.Quad(a, bb, c, d);
            }
        }
}

// The disc has vertices of its own with a flat normal. Sharing them with the side would blend the
// two normals and round off the rim's shading.
void Disc(Builder& b, float y, float radius, int segments, bool up) {
    const Vector3 n = up ? Vector3::Up : Vector3::Down;
    const uint32_t center = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t first = uint32_t(b.positions.size());
    for (int s = 0; s < segments; ++s) {
        const float a = 2.0f * Mathf::kPi * float(s) / float(segments);
        b.Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, n,
                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s)
        b.Triangle(center, first + uint32_t(s), first + uint32_t((s + 1) % segments));
}

} // namespace

std::shared_ptr<Mesh> MeshFactory::Box(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[6] = {
        {Vector3::Right, Vector3::Forward, Vector3::Up}, {Vector3::Left, Vector3::Back, Vector3::Up},
        {Vector3::Up, Vector3::Right, Vector3::Forward}, {Vector3::Down, Vector3::Right, Vector3::Back},
        {Vector3::Forward, Vector3::Left, Vector3::Up},  {Vector3::Back, Vector3::Right, Vector3::Up}};
    for (const Face& f : faces) {
        // c is the face's centre, and u and v reach from there to its edges. For size (2, 4, 6)
        // the right face has its centre at (1, 0, 0).
        const Vector3 c = Vector3::Scale(f.n, h);
        const Vector3 u = Vector3::Scale(f.u, h), v = Vector3::Scale(f.v, h);
        const uint32_t a = b.Vertex(c - u - v, f.n, {0, 0});
        const uint32_t bb = b.Vertex(c + u - v, f.n, {1, 0});
        const uint32_t cc = b.Vertex(c + u + v, f.n, {1, 1});
        const uint32_t d = b.Vertex(c - u + v, f.n, {0, 1});
        b.Quad(a, bb, cc, d);
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Row> rows;
    for (int r = 0; r <= rings; ++r) {
        const float phi = Mathf::kPi * float(r) / float(rings); // 0 at the top pole
        // In float sin(pi) is not exactly 0, and Revolve would then miss the bottom pole.
        const float s = r == 0 || r == rings ? 0.0f : std::sin(phi);
        rows.push_back(
            {std::cos(phi) * radius, s * radius, {s, std::cos(phi)}, 1.0f - float(r) / float(rings)});
    }
    Builder b;
    Revolve(b, rows, segments);
    return b.Finish();
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Builder b;
    // Both rows have a purely radial normal, so the side is shaded smoothly around; the caps bring
    // their own vertices.
    Revolve(b, {{h, radius, {1, 0}, 1}, {-h, radius, {1, 0}, 0}}, segments);
    Disc(b, h, radius, segments, true);
    Disc(b, -h, radius, segments, false);
    return b.Finish();
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // Side normals lean up by the slope of the side.
    const float len = std::sqrt(radius * radius + height * height);
    // Perpendicular to the side: radius 3 and height 4 give len 5 and the normal (0.8, 0.6), whose
    // dot product with the side's direction (3, -4) is 0.
    const Vector2 n{height / len, radius / len};
    Builder b;
    // The apex is a whole row of vertices at one point, so each side triangle has an apex normal
    // that faces its own way.
    Revolve(b, {{h, 0.0f, n, 1}, {-h, radius, n, 0}}, segments);
    Disc(b, -h, radius, segments, false);
    return b.Finish();
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments, int ringsPerCap) {
    segments = std::max(segments, 3);
    ringsPerCap = std::max(ringsPerCap, 1);
    // A height below 2 * radius leaves no straight part and gives a sphere of that radius. The
    // defaults, 0.5 and 2, leave half = 0.5.
    const float half = std::max(height * 0.5f - radius, 0.0f); // half the straight part
    std::vector<Row> rows;
    const float total = 2.0f * (half + radius);
    auto addRow = [&](float phi, float offset) {
        const bool pole = phi <= 0.0f || phi >= Mathf::kPi;
        const float s = pole ? 0.0f : std::sin(phi);
        const float y = std::cos(phi) * radius + offset;
        // v follows the height, from 1 at the top to 0 at the bottom, so the texture is not
        // squeezed along the straight part. A capsule of no size takes 0.5 to avoid 0 / 0.
        rows.push_back(
            {y, s * radius, {s, std::cos(phi)}, total > 0.0f ? (y + half + radius) / total : 0.5f});
    };
    // The top cap runs from the pole to the equator, and the bottom cap starts with the equator
    // again, lower down. Revolve joins these two equator rows, which makes the straight side.
    for (int r = 0; r <= ringsPerCap; ++r)
        addRow(0.5f * Mathf::kPi * float(r) / float(ringsPerCap), half);
    for (int r = 0; r <= ringsPerCap; ++r)
        addRow(0.5f * Mathf::kPi + 0.5f * Mathf::kPi * float(r) / float(ringsPerCap), -half);
    Builder b;
    Revolve(b, rows, segments);
    return b.Finish();
}

// There is one more vertex than cells along each side: 10 subdivisions make 121 vertices and 100
// quads.
std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Builder b;
    const int n = subdivisions;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            const float u = float(x) / float(n), v = float(z) / float(n);
            b.Vertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, Vector3::Up, {u, v});
        }
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const uint32_t a = uint32_t(z * (n + 1) + x);
            // For n = 10 the cell x = 2, z = 1 has the corners 13, 14, 25 and 24.
            b.Quad(a, a + 1, a + 1 + uint32_t(n + 1), a + uint32_t(n + 1));
        }
    return b.Finish();
}

std::shared_ptr<Mesh> MeshFactory::Heightfield(const std::vector<float>& heights, int width, int depth,
                                               float cellSize) {
    // Two samples a side are the least that make a cell, and they keep the slope divisors below
    // from being 0. The product is taken in size_t so that large sides don't overflow int.
    if (width < 2 || depth < 2 || heights.size() != size_t(width) * size_t(depth) || cellSize <= 0.0f) {
        Log::Warning("Content: heightfield grid does not match its size; using a flat one");
        // Recurses just once, since these arguments pass the check.
        return Heightfield({0, 0, 0, 0}, 2, 2, cellSize > 0.0f ? cellSize : 1.0f);
    }
    auto h = [&](int x, int z) {
        // Clamping lets the slope code ask for a neighbour past the edge and get the edge sample.
        return heights[size_t(std::clamp(z, 0, depth - 1)) * width + size_t(std::clamp(x, 0, width - 1))];
    };
    Builder b;
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x) {
            // Central differences; one-sided at the edges.
            const float dx = (h(x + 1, z) - h(x - 1, z)) /
                             (float(std::min(x + 1, width - 1) - std::max(x - 1, 0)) * cellSize);
            // At z = 0 this takes rows 1 and 0, one cell apart; at z = 2 of a deeper grid, rows 3
            // and 1, two cells apart.
            const float dz = (h(x, z + 1) - h(x, z - 1)) /
                             (float(std::min(z + 1, depth - 1) - std::max(z - 1, 0)) * cellSize);
            // A surface y = h(x, z) has the normal (-dh/dx, 1, -dh/dz): flat ground points
            // straight up, and a rise along x tilts it toward -x.
            b.Vertex({float(x) * cellSize, h(x, z), float(z) * cellSize},
                     Vector3{-dx, 1.0f, -dz}.Normalized(), {float(x), float(z)});
        }
    for (int z = 0; z + 1 < depth; ++z)
        for (int x = 0; x + 1 < width; ++x) {
            const uint32_t a = uint32_t(z * width + x);
            b.Quad(a, a + 1, a + 1 + uint32_t(width), a + uint32_t(width));
        }
    return b.Finish();
}
