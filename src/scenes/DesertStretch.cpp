/*
 * Builds a stretch of desert from procedural meshes: a tinted heightfield, rocks, cacti, a mud
 * house and a stone tower under one root. Height is the one source of ground level: the terrain
 * samples it and the props take their y from it, so a change to its formula moves both together.
 * Build hands a single random stream first to the rocks and then to the cacti, so an extra draw
 * among the rocks also changes the cacti. Group places in world space and Part in its parent's
 * space, which lets each building be laid out round its own origin.
 */
#include "scenes/DesertStretch.h"

#include "content/MeshFactory.h"
#include "content/NoiseTexture.h"
#include "platform/math/Mathf.h"
#include "platform/math/RandomStream.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr float kCell = 2.0f;
// 220 units in cells of 2 make 110 cells, and one more sample closes the far edge: 111 a side, the
// last at +110.
constexpr int kSamples = int(2.0f * DesertStretch::kHalfSize / kCell) + 1;
// Where the buildings stand: the ground is kept near flat around here.
constexpr float kCampX = 2.0f;
constexpr float kCampZ = 8.0f;

// Only x and z count here, as the builders take y from Height. The house is about 9.8 units from
// the camp's centre, inside the 14 units without dunes; the tower is about 16.3 away, where the
// dunes have risen to only about 1% of their height.
const Vector3 kHousePosition{-7.0f, 0.0f, 4.0f};
const Vector3 kTowerPosition{13.0f, 0.0f, 20.0f};

// The slope is zero at both ends, so the dunes start and reach full height without a crease. Input
// outside 0 to 1 is clamped; 0.25 gives about 0.16.
float SmoothStep01(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

std::shared_ptr<Material> Lit(const Color& color) {
    auto material = std::make_shared<Material>("Standard", color);
    material->SetEnableInstancing(true);
    return material;
}

SceneObject& Part(Scene& scene, SceneObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material, const Vector3& localPosition,
                  const Vector3& localScale = Vector3::One, const Vector3& localEuler = Vector3::Zero) {
    SceneObject& o = scene.CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(localPosition);
    o.GetTransform().SetLocalScale(localScale);
    o.GetTransform().SetLocalEulerAngles(localEuler);
    o.AddComponent<MeshRenderer>(mesh, material);
    return o;
}

// Position and yaw are in world space even though the object has a parent, unlike the local
// offsets Part takes.
SceneObject& Group(Scene& scene, SceneObject& parent, const char* name, const Vector3& position,
                   float yaw = 0.0f) {
    SceneObject& o = scene.CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    return o;
}

void BuildTerrain(Scene& scene, SceneObject& root) {
    std::vector<float> heights(size_t(kSamples) * kSamples);
    std::vector<Color> colors(heights.size());
    const float origin = -DesertStretch::kHalfSize;
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x) {
            const float wx = origin + x * kCell, wz = origin + z * kCell;
            const float h = DesertStretch::Height(wx, wz);
            // Rows run along z, and the colours use the same index so that each tint lands on its
            // own vertex. Sample x = 55, z = 55 is index 6160 and stands at world (0, 0).
            heights[size_t(z) * kSamples + x] = h;
            // Crests bleached a little lighter, hollows a touch darker and redder.
            const float t = Mathf::Clamp01((h + 0.5f) / 6.0f);
            // Heights from -0.5 to 5.5 span the whole blend: 2.5 gives the halfway tint, and
            // anything beyond either end is clamped.
            colors[size_t(z) * kSamples + x] =
                Color::Lerp(Color{0.90f, 0.84f, 0.80f, 1.0f}, Color{1.06f, 1.02f, 0.98f, 1.0f}, t);
        }
    auto mesh = MeshFactory::Heightfield(heights, kSamples, kSamples, kCell);
    mesh->SetColors(std::move(colors));
    auto sand = std::make_shared<Material>("Standard", Color{0.86f, 0.69f, 0.47f, 1.0f});
    sand->SetMainTexture(NoiseTexture::Make("sand", 128, 11, 0.22f, 16));
    sand->SetTextureScale(0.5f);
    SceneObject& terrain = scene.CreateObject("Terrain", &root.GetTransform());
    // The samples start at the corner (-110, -110), so the object stands there to bring the mesh
    // under the world spots its heights were taken from.
    terrain.GetTransform().SetPosition({origin, 0.0f, origin});
    MeshRenderer& renderer = terrain.AddComponent<MeshRenderer>(mesh, sand);
    renderer.SetCastShadows(false);
}

void BuildRocks(Scene& scene, SceneObject& root, RandomStream& random) {
    SceneObject& rocks = Group(scene, root, "Rocks", Vector3::Zero);
    auto mesh = MeshFactory::Sphere(0.5f, 7, 5);
    auto stone = Lit({0.50f, 0.43f, 0.36f, 1.0f});
    auto dark = Lit({0.38f, 0.33f, 0.29f, 1.0f});
    const Vector3 placed[] = {{-2.5f, 0, -12.0f}, {5.0f, 0, -6.0f},   {-13.0f, 0, 12.0f}, {20.0f, 0, 9.0f},
                              {8.0f, 0, 30.0f},   {-20.0f, 0, 28.0f}, {27.0f, 0, 34.0f},  {-4.0f, 0, 16.0f}};
    for (int i = 0; i < 22; ++i) {
        // The first eight rocks have fixed spots and the other fourteen are scattered. A braced
        // list is evaluated left to right, so x is drawn before z; parentheses would leave that
        // order open.
        Vector3 p =
            i < 8 ? placed[i] : Vector3{random.Range(-60.0f, 60.0f), 0.0f, random.Range(-5.0f, 80.0f)};
        const float s = i < 8 ? random.Range(0.6f, 1.6f) : random.Range(0.8f, 2.6f);
        const Vector3 scale{s * random.Range(1.0f, 1.6f), s * random.Range(0.5f, 0.8f), s};
        // The sphere is one unit across, so scale.y is the rock's height before tilting. Raising
        // the centre by a quarter of it buries another quarter: at 0.8 high, 0.2 is below ground
        // and 0.6 shows.
        p.y = DesertStretch::Height(p.x, p.z) + scale.y * 0.25f;
        SceneObject& rock =
            Part(scene, rocks, "Rock", mesh, i % 3 == 0 ? dark : stone, Vector3::Zero, scale,
                 {random.Range(-8.0f, 8.0f), random.Range(0.0f, 360.0f), random.Range(-8.0f, 8.0f)});
        // Part takes a local position, so it gets zero and the world position is set afterwards.
        rock.GetTransform().SetPosition(p);
    }
}

void BuildCactus(Scene& scene, SceneObject& parent, const Vector3& position, float height, float yaw,
                 const std::shared_ptr<Material>& green) {
    SceneObject& cactus = Group(scene, parent, "Cactus", position, yaw);
    const float r = 0.2f + height * 0.03f;
    // The extra 0.1 lowers the trunk into the ground, so its foot does not show on a slope.
    Part(scene, cactus, "Trunk", MeshFactory::Capsule(r, height, 10, 3), green, {0, height * 0.5f - 0.1f, 0});
    // Two arms: out sideways, then up.
    const float armY[] = {height * 0.45f, height * 0.6f};
    const float side[] = {1.0f, -1.0f};
    for (int i = 0; i < 2; ++i) {
        const float ar = r * 0.72f, reach = r + 0.45f;
        // The capsule stands upright by default and is turned 90 degrees about z to lie sideways.
        // For a height of 4 the trunk radius is 0.32, the arm radius 0.23 and the reach 0.77; the
        // elbow, centred at half the reach, runs a little past both the trunk's axis and the
        // arm's.
        Part(scene, cactus, "Elbow", MeshFactory::Capsule(ar, reach + ar, 8, 3), green,
             {side[i] * reach * 0.5f, armY[i], 0}, Vector3::One, {0, 0, 90});
        const float up = height * (i == 0 ? 0.35f : 0.25f);
        // Lowering the arm by its own radius lets its bottom end merge with the elbow instead of
        // standing on top of it.
        Part(scene, cactus, "Arm", MeshFactory::Capsule(ar, up, 8, 3), green,
             {side[i] * reach, armY[i] + up * 0.5f - ar, 0});
    }
}

void BuildCacti(Scene& scene, SceneObject& root, RandomStream& random) {
    SceneObject& cacti = Group(scene, root, "Cacti", Vector3::Zero);
    auto green = Lit({0.30f, 0.42f, 0.24f, 1.0f});
    const Vector3 placed[] = {{-11.0f, 0, -4.0f}, {6.0f, 0, 4.0f},   {22.0f, 0, 2.0f},  {-24.0f, 0, 20.0f},
                              {3.0f, 0, 38.0f},   {-8.0f, 0, 48.0f}, {32.0f, 0, 45.0f}, {-36.0f, 0, 6.0f}};
    // Taken by value because the table is const and its y is only a placeholder until the ground
    // height is filled in.
    for (Vector3 p : placed) {
        p.y = DesertStretch::Height(p.x, p.z);
        BuildCactus(scene, cacti, p, random.Range(2.4f, 4.2f), random.Range(0.0f, 360.0f), green);
    }
}

// A one-room house of mud brick: four walls with a doorway, a flat roof on protruding beams.
void BuildMudHouse(Scene& scene, SceneObject& root) {
    Vector3 at = kHousePosition;
    // Sunk by 0.1 because the height is sampled at the centre only, and the ground may be lower
    // under the walls.
    at.y = DesertStretch::Height(at.x, at.z) - 0.1f;
    SceneObject& house = Group(scene, root, "MudHouse", at, 20.0f);
    auto mud = std::make_shared<Material>("Standard", Color{0.63f, 0.45f, 0.31f, 1.0f});
    mud->SetMainTexture(NoiseTexture::Make("mudbrick", 64, 23, 0.3f, 6));
    auto wood = Lit({0.33f, 0.24f, 0.16f, 1.0f});
    auto shade = Lit({0.08f, 0.06f, 0.05f, 1.0f});
    auto box = MeshFactory::Box();
    const float w = 6.0f, d = 5.0f, h = 2.9f, t = 0.4f, door = 1.2f, doorH = 2.1f;
    Part(scene, house, "BackWall", box, mud, {0, h * 0.5f, d * 0.5f}, {w, h, t});
    Part(scene, house, "LeftWall", box, mud, {-w * 0.5f, h * 0.5f, 0}, {t, h, d});
    Part(scene, house, "RightWall", box, mud, {w * 0.5f, h * 0.5f, 0}, {t, h, d});
    // Each front panel is (6 - 1.2) / 2 = 2.4 wide and centred at 1.8, so it runs from the door's
    // edge at 0.6 to the corner at 3.0. The lintel closes the gap above the door, from 2.1 to 2.9.
    const float side = (w - door) * 0.5f;
    Part(scene, house, "FrontWallLeft", box, mud, {-(door + side) * 0.5f, h * 0.5f, -d * 0.5f}, {side, h, t});
    Part(scene, house, "FrontWallRight", box, mud, {(door + side) * 0.5f, h * 0.5f, -d * 0.5f}, {side, h, t});
    Part(scene, house, "Lintel", box, mud, {0, (h + doorH) * 0.5f, -d * 0.5f}, {door, h - doorH, t});
    Part(scene, house, "Roof", box, mud, {0, h + 0.12f, 0}, {w + 0.5f, 0.3f, d + 0.5f});
    Part(scene, house, "Parapet", box, mud, {0, h + 0.4f, -d * 0.5f - 0.1f}, {w + 0.5f, 0.3f, 0.3f});
    // The house is not hollow: this dark box fills it to door height, so the doorway opens on
    // shadow. It stops short of the walls' inner faces, at 2.575 against 2.8 across, so it does
    // not fight them for the same depth.
    Part(scene, house, "Inside", box, shade, {0, doorH * 0.5f, 0},
         {w - 2 * t - 0.05f, doorH, d - 2 * t - 0.05f});
    // As thick as the wall but shifted out by 0.01, so its face lies just in front of the wall's
    // and does not flicker against it.
    Part(scene, house, "Window", box, shade, {w * 0.5f + 0.01f, 1.7f, 0.6f}, {t, 0.6f, 0.8f});
    auto beam = MeshFactory::Cylinder(0.1f, 1.0f, 8);
    // The beams run from x = -2.3 to 2.3 in steps of 1.15. Turning the cylinder about x lays it
    // along z, through the front wall.
    for (int i = 0; i < 5; ++i)
        Part(scene, house, "Beam", beam, wood,
             {-w * 0.5f + 0.7f + i * (w - 1.4f) / 4.0f, h - 0.15f, -d * 0.5f}, Vector3::One, {90, 0, 0});
}

// A square watch tower of dressed stone with a crenellated top.
void BuildStoneTower(Scene& scene, SceneObject& root) {
    Vector3 at = kTowerPosition;
    at.y = DesertStretch::Height(at.x, at.z) - 0.2f;
    SceneObject& tower = Group(scene, root, "StoneTower", at, -15.0f);
    auto stone = std::make_shared<Material>("Standard", Color{0.66f, 0.60f, 0.52f, 1.0f});
    stone->SetMainTexture(NoiseTexture::Make("stone", 64, 37, 0.4f, 10));
    auto shade = Lit({0.07f, 0.06f, 0.06f, 1.0f});
    auto box = MeshFactory::Box();
    const float s = 4.2f, h = 10.0f;
    Part(scene, tower, "Plinth", box, stone, {0, 0.4f, 0}, {s + 0.6f, 0.8f, s + 0.6f});
    Part(scene, tower, "Shaft", box, stone, {0, h * 0.5f, 0}, {s, h, s});
    Part(scene, tower, "Ledge", box, stone, {0, h + 0.15f, 0}, {s + 0.5f, 0.3f, s + 0.5f});
    // Merlons: three along each side, corners shared.
    const float m = 0.8f, top = h + 0.3f + m * 0.5f, e = (s + 0.5f - m) * 0.5f;
    // The grid of nine without its middle gives eight merlons. With e = 1.95 their outer faces lie
    // at 2.35, flush with the ledge, and their bottoms rest on its top at 10.3.
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            if (i != 0 || j != 0) Part(scene, tower, "Merlon", box, stone, {i * e, top, j * e}, {m, m, m});
    // Raised by 0.8 to stand on the plinth's top, so the opening runs from 0.8 to 2.9. The panel
    // stands slightly proud of the shaft, which would otherwise hide it.
    Part(scene, tower, "Doorway", box, shade, {0, 1.05f + 0.8f, -s * 0.5f - 0.01f}, {1.1f, 2.1f, 0.1f});
    Part(scene, tower, "Slit", box, shade, {0, 6.5f, -s * 0.5f - 0.01f}, {0.3f, 1.2f, 0.1f});
    Part(scene, tower, "SideSlit", box, shade, {-s * 0.5f - 0.01f, 7.5f, 0}, {0.1f, 1.2f, 0.3f});
}
} // namespace

float DesertStretch::Height(float x, float z) {
    // Long dune ridges running across the wind, a second set at an angle, fine ripples on top.
    const float a = x * 0.8f + z * 0.6f, b = x * -0.45f + z * 0.9f;
    const float warp = 0.9f * std::sin(b * 0.035f);
    // The warp bends the ridge lines, whose crests would otherwise run straight about 70 units
    // apart. A bare absolute sine would leave a sharp crease in each hollow; a power above one
    // rounds it and keeps the range 0 to 1.
    const float ridges = std::pow(std::fabs(std::sin(a * 0.045f + warp)), 1.6f);
    const float cross = std::pow(std::fabs(std::sin(b * 0.03f + 1.3f)), 2.0f);
    const float ripple = 0.06f * std::sin(a * 0.9f) * std::sin(b * 0.7f);
    // Low and gentle around the camp, rising dunes further out.
    const float dx = x - kCampX, dz = z - kCampZ;
    const float distance = std::sqrt(dx * dx + dz * dz);
    // Zero up to 14 units from the camp's centre, one half at 34 and full from 54 on. It scales
    // only the two dune sets, so the camp keeps the low swell and ripples, at most 0.41 up or
    // down.
    const float rise = SmoothStep01((distance - 14.0f) / 40.0f);
    return 0.35f * std::sin(x * 0.07f) * std::cos(z * 0.05f) + rise * (5.5f * ridges + 2.5f * cross) + ripple;
}

SceneObject& DesertStretch::Build(Scene& scene) {
    RandomStream random(1234);
    SceneObject& root = scene.CreateObject("Desert");
    BuildTerrain(scene, root);
    BuildRocks(scene, root, random);
    BuildCacti(scene, root, random);
    BuildMudHouse(scene, root);
    BuildStoneTower(scene, root);
    return root;
}
