/*
 * Builds each mesh shape once and checks it against a table of expected vertex and index counts,
 * then checks the geometry itself: unit normals, triangles that face the way their normals do, and
 * outward normals on closed shapes. A second test looks at one sloping heightfield in numbers and
 * at one given too few heights.
 */
#include "content/MeshFactory.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One row of the table. The mesh is made by a function so that it is built inside the test, under
// the trace that names the shape.
struct Shape {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    int vertices;
    int indices;
    // False for the flat plane and the even slope: there the line from the centre to a vertex lies
    // in the surface, so its dot product with the normal is about 0, not positive.
    bool closed; ///< normals point away from the centre
};

// Round shapes of 8 segments have 9 columns, the seam being doubled. The sphere's 4 bands have 5
// rows; its two pole bands take 8 triangles each and the two middle ones 16, so 48 triangles or
// 144 indices. A cylinder cap is 9 vertices, a centre and 8 on the rim.
const Shape kShapes[] = {
    {"box",
     [] {
         return MeshFactory::Box({2, 1, 3});
     },
     24, 36, true},
    {"sphere", [] { return MeshFactory::Sphere(1.0f, 8, 4); }, 9 * 5, 6 * 8 * 3, true},
    {"cylinder", [] { return MeshFactory::Cylinder(0.5f, 2.0f, 8); }, 9 * 2 + 2 * 9, 12 * 8, true},
    {"cone", [] { return MeshFactory::Cone(0.5f, 1.0f, 8); }, 9 * 2 + 9, 6 * 8, true},
    // Capsule: 8 rows; the two pole bands are single triangles, the five others quads.
    {"capsule", [] { return MeshFactory::Capsule(0.5f, 2.0f, 8, 3); }, 9 * 8, 3 * 8 * (2 + 2 * 5), true},
    {"plane", [] { return MeshFactory::Plane(4, 4, 4); }, 25, 96, false},
    {"heightfield",
     [] {
         return MeshFactory::Heightfield({0, 1, 2, 0, 1, 2, 0, 1, 2}, 3, 3, 2.0f);
     },
     9, 24, false},
};

} // namespace

TEST(MeshFactoryTest, ShapesHaveTheirCountsAndConsistentOutwardNormals) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        auto mesh = shape.make();
        EXPECT_EQ(mesh->VertexCount(), shape.vertices);
        EXPECT_EQ(mesh->IndexCount(), shape.indices);
        ASSERT_EQ(mesh->Normals().size(), mesh->Positions().size());
        ASSERT_EQ(mesh->Uvs().size(), mesh->Positions().size());
        const auto& p = mesh->Positions();
        const auto& n = mesh->Normals();
        const Vector3 centre = (mesh->BoundsMin() + mesh->BoundsMax()) * 0.5f;
        for (size_t i = 0; i < n.size(); ++i) {
            EXPECT_NEAR(n[i].Magnitude(), 1.0f, 1e-4f);
            if (shape.closed) {
                EXPECT_GT(Vector3::Dot(n[i], p[i] - centre), 0.0f) << "vertex " << i;
            }
        }
        const auto& idx = mesh->Indices();
        // The indices are checked against the vertex count before they are used to read positions,
        // and the assertion stops the test there, so a bad index is reported and not followed.
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            ASSERT_LT(std::max({idx[t], idx[t + 1], idx[t + 2]}), uint32_t(p.size()));
            // Clockwise seen from the front: the face normal agrees with the vertex normals.
            const Vector3 face = Vector3::Cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
            ASSERT_GT(face.Magnitude(), 1e-7f) << "degenerate triangle " << t / 3;
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(Vector3::Dot(face, n[idx[t + k]]), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(MeshFactoryTest, HeightfieldFollowsItsHeightsAndTiltsAwayFromTheSlope) {
    // Rising along +x by 1 per 2-unit cell.
    auto mesh = MeshFactory::Heightfield({0, 1, 2, 0, 1, 2, 0, 1, 2}, 3, 3, 2.0f);
    // Vertices run along x first, so index 5 in a grid 3 wide is column 2 of row 1: x = 2 * 2, z =
    // 1 * 2, and its height is 2.
    EXPECT_EQ(mesh->Positions()[5], Vector3(4, 2, 2));
    const Vector3 n = mesh->Normals()[4];
    EXPECT_LT(n.x, 0.0f);
    EXPECT_NEAR(n.z, 0.0f, 1e-6f);
    // A rise of 1 over 2 is a slope of 0.5, so the normal is in proportion to (-0.5, 1, 0). Index
    // 4 is the middle vertex, with neighbours on all sides.
    EXPECT_NEAR(n.x / n.y, -0.5f, 1e-5f);

    Log::SetConsoleEnabled(false);
    // Three heights where a 2 by 2 grid needs four: a mesh with all four vertices still comes
    // back.
    auto flat = MeshFactory::Heightfield({1, 2, 3}, 2, 2, 1.0f);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(flat->VertexCount(), 4);
}
