/*
 * Shapes the desert floor from a formula and builds the ground from it. Height depends on x and z
 * alone, so code that places rocks or spawn points can ask it at any time and get the same answer.
 * Build samples it on a square grid, and that one set of samples feeds the drawn mesh, the
 * navigation source and the collider, which keeps them in agreement. It then fences the field with
 * four unseen walls.
 */
#include "scenes/desert/DesertTerrain.h"

#include "content/MeshFactory.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "scenes/desert/DesertKit.h"
#include "scenes/desert/DesertLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// 300 units at 2.5 apart make 120 cells, and one more sample closes the last cell: 121 per side.
constexpr int kSamples = int(2.0f * DesertLayout::kHalfSize / DesertTerrain::kCellSize) + 1;

struct Pad {
    Vector3 center;
    float radius;  // flat inside
    float falloff; // back to full dunes over this distance
};
// The mud house and the well have no entry because the camp's 24-unit circle already covers them.
constexpr Pad kPads[] = {
    {DesertLayout::kCamp, DesertLayout::kCampRadius, 30.0f},
    {DesertLayout::kWatchTower, 9.0f, 14.0f},
    {DesertLayout::kWhistleTower, 9.0f, 14.0f},
    {DesertLayout::kHut, 11.0f, 14.0f},
    {DesertLayout::kFinish, 6.0f, 12.0f},
};

float SmoothStep01(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

float DesertTerrain::Height(float x, float z) {
    // Long dune ridges running across the wind, a second set at an angle, fine ripples on top.
    const float a = x * 0.8f + z * 0.6f, b = x * -0.45f + z * 0.9f;
    const float warp = 0.9f * std::sin(b * 0.035f);
    // The absolute value must come before the power: a negative base with exponent 1.6 gives NaN.
    // It also folds the sine's troughs up into further ridges.
    const float ridges = std::pow(std::fabs(std::sin(a * 0.045f + warp)), 1.6f);
    const float cross = std::pow(std::fabs(std::sin(b * 0.03f + 1.3f)), 2.0f);
    const float ripple = 0.06f * std::sin(a * 0.9f) * std::sin(b * 0.7f);
    const float dunes =
        0.4f * std::sin(x * 0.07f) * std::cos(z * 0.05f) + 5.5f * ridges + 2.5f * cross + ripple;
    float flat = 0.0f;
    for (const Pad& pad : kPads) {
        const float dx = x - pad.center.x, dz = z - pad.center.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        // This is 1 inside the radius and 0 from radius plus falloff outwards; 16 units from the
        // watch tower (9 and 14) it is 0.5, halving the dunes. Taking the maximum, not a sum,
        // keeps overlapping pads from exceeding 1 and turning dunes upside down.
        flat = std::max(flat, 1.0f - SmoothStep01((d - pad.radius) / pad.falloff));
    }
    return dunes * (1.0f - flat);
}

void DesertTerrain::Build(const DesertKit& kit, SceneObject& root) {
    std::vector<float> heights(size_t(kSamples) * kSamples);
    std::vector<Color> colors(heights.size());
    const float origin = -DesertLayout::kHalfSize;
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x) {
            const float h = Height(origin + x * kCellSize, origin + z * kCellSize);
            heights[size_t(z) * kSamples + x] = h;
            // Crests bleached a little lighter, hollows a touch darker and redder.
            const float t = Mathf::Clamp01((h + 0.5f) / 6.0f);
            // The blend starts at height -0.5, just below the formula's lowest value, and is full
            // at 5.5, so higher crests share one tint.
            colors[size_t(z) * kSamples + x] =
                Color::Lerp(Color{0.90f, 0.84f, 0.80f, 1.0f}, Color{1.06f, 1.02f, 0.98f, 1.0f}, t);
        }
    auto mesh = MeshFactory::Heightfield(heights, kSamples, kSamples, kCellSize);
    mesh->SetColors(std::move(colors));

    SceneObject& terrain = kit.scene.CreateObject("Terrain", &root.GetTransform());
    // The grid starts at the object's origin, so this shift puts each sample back over the world
    // point where Height was taken.
    terrain.GetTransform().SetPosition({origin, 0.0f, origin});
    terrain.AddComponent<MeshRenderer>(mesh, kit.sandLook).SetCastShadows(false);
    // A cell is a few steps across: light per vertex at Low reads as it does per pixel.
    kit.sandLook->SetLowLightsPerVertex(true);
    // A copy, since the mesh keeps its own indices. The heights can be moved into the collider
    // below because the mesh is already made.
    std::vector<int> indices(mesh->Indices().begin(), mesh->Indices().end());
    terrain.AddComponent<NavMeshSource>(mesh->Positions(), std::move(indices));
    terrain
        .AddComponent<TerrainCollider>(kSamples, kSamples, std::move(heights), Vector2{kCellSize, kCellSize})
        .SetSharedMaterial(kit.sand);

    // Tall enough that no dune crest gives a way over.
    SceneObject& bounds = kit.Group(&root, "Bounds", Vector3::Zero);
    // The inner faces stand at 146 and the outer at 148. A span of 296 reaches the outer faces,
    // closing the corners. Vertically the walls run from -10 to 50, while the ground stays between
    // about -0.5 and 8.5.
    const float edge = DesertLayout::kHalfSize - DesertLayout::kBoundsInset, span = 2.0f * edge + 4.0f;
    const float height = 60.0f, thick = 2.0f, y = height * 0.5f - 10.0f;
    kit.Wall(bounds, "WallNorth", {0.0f, y, edge + thick * 0.5f}, {span, height, thick});
    kit.Wall(bounds, "WallSouth", {0.0f, y, -edge - thick * 0.5f}, {span, height, thick});
    kit.Wall(bounds, "WallEast", {edge + thick * 0.5f, y, 0.0f}, {thick, height, span});
    kit.Wall(bounds, "WallWest", {-edge - thick * 0.5f, y, 0.0f}, {thick, height, span});
}
