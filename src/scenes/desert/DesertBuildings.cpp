#include "scenes/desert/DesertBuildings.h"

#include "content/MeshFactory.h"
#include "level/WalkStairs.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/AmbientVolume.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "scenes/SceneLayers.h"
#include "scenes/desert/DesertKit.h"
#include "scenes/desert/DesertLayout.h"
#include "scenes/prefabs/PlayerPrefab.h"

#include <memory>
#include <vector>

namespace {
// The towers: a core of half-width kA, stair flights kW wide, 15 steps of 0.2 per flight.
constexpr float kA = 2.5f;
constexpr float kW = 2.2f;
constexpr int kStepsPerFlight = 15;
constexpr float kRise = DesertLayout::kTowerHeight * 0.5f / kStepsPerFlight;
constexpr float kTread = 2.0f * kA / kStepsPerFlight;
constexpr float kParapet = 1.0f;
constexpr float kParapetThick = 0.3f;
// The stairs' side walls: one block for every kRailSteps steps, a parapet's height above the highest.
constexpr int kRailSteps = 3;
constexpr float kRailThick = 0.25f;
static_assert(kStepsPerFlight % kRailSteps == 0);

// A sloped quad for the navigation bake over a flight of steps; corners in the order
// (x0, z0), (x0, z1), (x1, z1), (x1, z0) so it faces up.
void Ramp(const DesertKit& kit, SceneObject& parent, const char* name, std::vector<Vector3> corners) {
    SceneObject& o = kit.scene.CreateObject(name, &parent.GetTransform());
    o.AddComponent<NavMeshSource>(std::move(corners), std::vector<int>{0, 1, 2, 0, 2, 3});
}

// One end of a tower's stairs, in the tower's frame: the group `name` holding the "WalkStairs" post (a
// capped stone post standing at `post`, whose collider takes the interaction ray) and the point
// `standName` where the player's object (the capsule centre) is put, above `feet`, facing `yaw`.
struct StairsEnd {
    SceneObject* post;
    SceneObject* stand;
};
StairsEnd AddStairsEnd(const DesertKit& kit, SceneObject& tower, const char* name, const Vector3& post,
                       const char* standName, const Vector3& feet, float yaw) {
    SceneObject& end = kit.Group(&tower, name, Vector3::Zero);
    const Vector3 size{0.36f, 1.15f, 0.36f};
    SceneObject& walk = kit.Group(&end, "WalkStairs", post + Vector3{0.0f, size.y * 0.5f, 0.0f});
    walk.SetLayer(kInteractionLayer);
    const Vector3 capCentre{0.0f, size.y * 0.5f + 0.05f, 0.0f};
    const Vector3 capSize{size.x + 0.12f, 0.1f, size.z + 0.12f};
    walk.AddComponent<BoxCollider>(size).SetSharedMaterial(kit.stone);
    // The cap takes the ray too: looking down at the post from close by lands on it.
    walk.AddComponent<BoxCollider>(capSize, capCentre).SetSharedMaterial(kit.stone);
    walk.AddComponent<NavMeshSource>().SetBox(size);
    kit.Part(walk, "Shaft", kit.box, kit.stoneWall, Vector3::Zero, size);
    kit.Part(walk, "Cap", kit.box, kit.stoneWall, capCentre, capSize);
    SceneObject& stand = kit.Group(&end, standName, feet + Vector3{0.0f, kPlayerHeight * 0.5f, 0.0f}, yaw);
    return {&walk, &stand};
}

// A solid stair step from the ground to `top`; the navigation bake sees the ramp instead.
// The dark inside of a building of outer half extents (hx, hz), walls `wall` thick and `height` high
// under a roof `roof` thick: the box takes in the roof (its top face stays lit, its underside is dim)
// and reaches below the floor.
void Interior(SceneObject& building, float hx, float hz, float height, float wall, float roof) {
    AmbientVolume& inside = building.AddComponent<AmbientVolume>();
    const float bottom = -1.0f, top = height + roof;
    inside.center = {0.0f, (bottom + top) * 0.5f, 0.0f};
    inside.halfSize = {hx, (top - bottom) * 0.5f, hz};
    inside.edge = wall;
    inside.ambientScale = 0.45f;
    inside.sunScale = 0.1f;
}

void Step(const DesertKit& kit, SceneObject& parent, float x, float z, float top, const Vector3& footprint) {
    SceneObject& o = kit.Part(parent, "Step", kit.box, kit.stoneSteps, {x, top * 0.5f, z},
                              {footprint.x, top, footprint.z});
    o.AddComponent<BoxCollider>().SetSharedMaterial(kit.stone);
}

// A solid stone wall standing on the ground at `foot`; like the steps, the navigation bake leaves it out.
void Wall(const DesertKit& kit, SceneObject& parent, const char* name, const Vector3& foot, const Vector3& size) {
    SceneObject& o = kit.Part(parent, name, kit.box, kit.stoneWall, foot + Vector3{0.0f, size.y * 0.5f, 0.0f}, size);
    o.AddComponent<BoxCollider>().SetSharedMaterial(kit.stone);
}
} // namespace

SceneObject& DesertBuildings::MudHouse(const DesertKit& kit, SceneObject& root, const Vector3& at) {
    SceneObject& house = kit.Group(&root, "MudHouse", at);
    const float h = 3.0f, t = 0.4f, doorH = 2.3f, lintel = h - doorH;
    const float hx = 5.0f, hz = 4.0f; // outer half extents
    const auto& mud = kit.mud;
    kit.Block(house, "Floor", kit.plank, {0.0f, 0.06f, 0.0f}, {2 * hx - 0.2f, 0.12f, 2 * hz - 0.2f},
              kit.wood);
    kit.Block(house, "NorthWall", mud, {0.0f, h * 0.5f, hz - t * 0.5f}, {2 * hx, h, t}, nullptr);
    kit.Block(house, "SouthWall", mud, {0.0f, h * 0.5f, -hz + t * 0.5f}, {2 * hx, h, t}, nullptr);
    kit.Block(house, "WestWall", mud, {-hx + t * 0.5f, h * 0.5f, 0.0f}, {t, h, 2 * hz - 2 * t}, nullptr);
    // The entrance: 2 wide in the middle of the +X wall (wide enough for the navigation mesh).
    const float inner = hz - t, door = 1.0f, side = inner - door;
    const float ex = hx - t * 0.5f;
    kit.Block(house, "EastWallSouth", mud, {ex, h * 0.5f, -door - side * 0.5f}, {t, h, side}, nullptr);
    kit.Block(house, "EastWallNorth", mud, {ex, h * 0.5f, door + side * 0.5f}, {t, h, side}, nullptr);
    kit.Block(house, "EastLintel", mud, {ex, doorH + lintel * 0.5f, 0.0f}, {t, lintel, 2 * door}, nullptr);
    // Between the rooms, a doorway near the north wall.
    const float d0 = 1.2f, d1 = 3.2f, ix = 0.0f;
    kit.Block(house, "InnerWall", mud, {ix, h * 0.5f, (-inner + d0) * 0.5f}, {t, h, d0 + inner}, nullptr);
    kit.Block(house, "InnerWallEnd", mud, {ix, h * 0.5f, (d1 + inner) * 0.5f}, {t, h, inner - d1}, nullptr);
    kit.Block(house, "InnerLintel", mud, {ix, doorH + lintel * 0.5f, (d0 + d1) * 0.5f}, {t, lintel, d1 - d0},
              nullptr);
    kit.Block(house, "Roof", mud, {0.0f, h + 0.15f, 0.0f}, {2 * hx + 0.5f, 0.3f, 2 * hz + 0.5f}, nullptr);
    kit.Part(house, "Parapet", kit.box, mud, {hx + 0.15f, h + 0.45f, 0.0f}, {0.3f, 0.3f, 2 * hz + 0.5f});

    // Dark windows and the roof beams poking out over the entrance.
    kit.Part(house, "WindowNorth", kit.box, kit.shade, {2.5f, 1.7f, hz + 0.01f}, {0.8f, 0.6f, 0.05f});
    kit.Part(house, "WindowSouth", kit.box, kit.shade, {-2.5f, 1.7f, -hz - 0.01f}, {0.8f, 0.6f, 0.05f});
    kit.Part(house, "WindowWest", kit.box, kit.shade, {-hx - 0.01f, 1.7f, -1.0f}, {0.05f, 0.6f, 0.8f});
    auto beam = MeshFactory::Cylinder(0.1f, 1.0f, 6);
    for (int i = 0; i < 5; ++i)
        kit.Part(house, "Beam", beam, kit.timber, {hx, h - 0.15f, -3.0f + i * 1.5f}, Vector3::One,
                 {0.0f, 0.0f, 90.0f});

    // Back room: the radio table against the south wall, a stool, a sleeping mat.
    const Vector3 table = DesertLayout::kRadioSpot - at;
    kit.Block(house, "TableTop", kit.plank, {table.x, table.y - 0.04f, table.z}, {1.4f, 0.08f, 0.8f},
              kit.wood);
    auto leg = MeshFactory::Box();
    for (int i = 0; i < 4; ++i)
        kit.Part(house, "TableLeg", leg, kit.timber,
                 {table.x + (i % 2 ? 0.6f : -0.6f), table.y * 0.5f, table.z + (i / 2 ? 0.3f : -0.3f)},
                 {0.08f, table.y - 0.08f, 0.08f});
    kit.Block(house, "Stool", kit.timber, {table.x + 0.3f, 0.35f, table.z + 0.9f}, {0.4f, 0.45f, 0.4f},
              kit.wood);
    kit.Part(house, "Mat", kit.box, kit.Look(Surface::Cloth, {0.45f, 0.28f, 0.22f, 1.0f}), {-3.0f, 0.14f, 2.4f},
             {1.8f, 0.04f, 0.9f});
    // Front room: a crate. Outside, sacks against the wall south of the entrance, each tied at the neck.
    kit.Block(house, "Crate", kit.plank, {3.7f, 0.45f, 2.8f}, {0.8f, 0.7f, 0.8f}, kit.wood, 15.0f);
    auto sack = MeshFactory::Sphere(0.5f, 8, 5);
    auto neck = MeshFactory::Cylinder(0.5f, 1.0f, 6);
    const Vector3 sacks[] = {{hx + 0.4f, 0.35f, -2.6f}, {hx + 0.45f, 0.32f, -3.4f}};
    for (const Vector3& at : sacks) {
        kit.Part(house, "Sack", sack, kit.burlap, at, {0.6f, 0.7f, 0.55f});
        kit.Part(house, "SackNeck", neck, kit.burlap, at + Vector3{0.0f, 0.38f, 0.0f}, {0.18f, 0.16f, 0.18f});
    }
    Interior(house, hx, hz, h, t, 0.3f);
    return house;
}

DesertWorld::Tower DesertBuildings::StoneTower(const DesertKit& kit, SceneObject& root, const char* name,
                                               const Vector3& at, float yaw) {
    SceneObject& tower = kit.Group(&root, name, at, yaw);
    const float H = DesertLayout::kTowerHeight, half = H * 0.5f;
    // The core's top is the platform; it runs on over the top of the second flight.
    kit.Block(tower, "Core", kit.stoneWall, {0.0f, half, kW * 0.5f}, {2 * kA, H, 2 * kA + kW}, kit.stone);
    kit.Part(tower, "Plinth", kit.box, kit.stoneWall, {0.0f, 0.2f, kW * 0.5f},
             {2 * kA + 0.3f, 0.4f, 2 * kA + kW + 0.3f});

    // First flight along the -Z face going +X, a landing, the second along the +X face going +Z.
    const Vector3 along{kTread, 0.0f, kW}, across{kW, 0.0f, kTread};
    for (int i = 0; i < kStepsPerFlight; ++i)
        Step(kit, tower, -kA + (i + 0.5f) * kTread, -kA - kW * 0.5f, (i + 1) * kRise, along);
    kit.Block(tower, "Landing", kit.stoneWall, {kA + kW * 0.5f, half * 0.5f, -kA - kW * 0.5f}, {kW, half, kW},
              kit.stone);
    for (int i = 0; i < kStepsPerFlight; ++i)
        Step(kit, tower, kA + kW * 0.5f, -kA + (i + 0.5f) * kTread, half + (i + 1) * kRise, across);
    kit.Block(tower, "TopLanding", kit.stoneWall, {kA + kW * 0.5f, half, kA + kW * 0.5f}, {kW, H, kW},
              kit.stone);
    Ramp(kit, tower, "RampLower",
         {{-kA, 0.0f, -kA - kW}, {-kA, 0.0f, -kA}, {kA, half, -kA}, {kA, half, -kA - kW}});
    Ramp(kit, tower, "RampUpper", {{kA, half, -kA}, {kA, H, kA}, {kA + kW, H, kA}, {kA + kW, half, -kA}});

    // Parapet round the platform and the top landing, open where the stairs arrive.
    const float py = H + kParapet * 0.5f, pt = kParapetThick;
    const float north = kA + kW, east = kA + kW;
    kit.Block(tower, "ParapetSouth", kit.stoneWall, {0.0f, py, -kA + pt * 0.5f}, {2 * kA, kParapet, pt},
              kit.stone);
    kit.Block(tower, "ParapetWest", kit.stoneWall, {-kA + pt * 0.5f, py, kW * 0.5f},
              {pt, kParapet, 2 * kA + kW}, kit.stone);
    kit.Block(tower, "ParapetNorth", kit.stoneWall, {kW * 0.5f, py, north - pt * 0.5f},
              {2 * kA + kW, kParapet, pt}, kit.stone);
    // Stops short of the top of the upper flight, whose last steps are level with the platform.
    const float eastEnd = kA - 0.8f;
    kit.Block(tower, "ParapetEast", kit.stoneWall, {kA - pt * 0.5f, py, (eastEnd - kA) * 0.5f},
              {pt, kParapet, eastEnd + kA}, kit.stone);
    kit.Block(tower, "ParapetLanding", kit.stoneWall, {east - pt * 0.5f, py, kA + kW * 0.5f},
              {pt, kParapet, kW}, kit.stone);
    // The open sides of both flights and of the landing are walled, so a player who does not walk quite
    // straight is held on the stairs.
    const float rt = kRailThick, south = -kA - kW + rt * 0.5f, eastRail = east - rt * 0.5f;
    for (int g = 0; g < kStepsPerFlight / kRailSteps; ++g) {
        const float mid = -kA + (g + 0.5f) * kRailSteps * kTread, rise = (g + 1) * kRailSteps * kRise;
        Wall(kit, tower, "Rail", {mid, 0.0f, south}, {kRailSteps * kTread, rise + kParapet, rt});
        Wall(kit, tower, "Rail", {eastRail, 0.0f, mid}, {rt, half + rise + kParapet, kRailSteps * kTread});
    }
    Wall(kit, tower, "LandingRail", {kA + kW * 0.5f, 0.0f, south}, {kW, half + kParapet, rt});
    Wall(kit, tower, "LandingRail", {eastRail, 0.0f, -kA - kW * 0.5f}, {rt, half + kParapet, kW});
    // Merlons on the outer walls, a dark doorway and slits.
    for (int i = 0; i < 4; ++i) {
        kit.Part(tower, "Merlon", kit.box, kit.stoneWall,
                 {-kA + 0.6f + i * 1.25f, H + 1.25f, -kA + pt * 0.5f}, {0.5f, 0.5f, pt});
        kit.Part(tower, "Merlon", kit.box, kit.stoneWall, {-kA + pt * 0.5f, H + 1.25f, -kA + 0.6f + i * 1.6f},
                 {pt, 0.5f, 0.5f});
    }
    kit.Part(tower, "Doorway", kit.box, kit.shade, {-kA - 0.01f, 1.05f, 0.5f}, {0.05f, 2.1f, 1.1f});
    kit.Part(tower, "Slit", kit.box, kit.shade, {0.0f, 4.2f, north + 0.01f}, {0.3f, 1.0f, 0.05f});
    kit.Part(tower, "SideSlit", kit.box, kit.shade, {-kA - 0.01f, 4.5f, 2.5f}, {0.05f, 1.0f, 0.3f});

    // Taking the stairs by interaction: a post at the foot of the first flight and one on the platform by
    // the top of the second. Arriving at the foot faces up the first flight; at the top, across the
    // platform to the far corner and the desert beyond.
    const StairsEnd ends[] = {
        AddStairsEnd(kit, tower, "StairsBottom", {-kA - 0.35f, 0.0f, -kA - kW - 0.35f}, "BottomPos",
                     {-kA - 1.0f, 0.0f, -kA - kW * 0.5f}, 90.0f),
        AddStairsEnd(kit, tower, "StairsTop", {kA - 0.45f, H, kA + kW - 0.55f}, "TopPos",
                     {kA - 1.4f, H, kA + 0.9f}, -135.0f),
    };
    for (const StairsEnd& end : ends) {
        WalkStairs& stairs = end.post->AddComponent<WalkStairs>();
        stairs.bottomPos = ends[0].stand;
        stairs.topPos = ends[1].stand;
    }
    DesertWorld::Tower out;
    out.root = &tower;
    out.platformHeight = at.y + H;
    const Vector3 local[] = {{-kA - 1.5f, 0.0f, -kA - kW * 0.5f},
                             {kA + kW * 0.5f, half, -kA - kW * 0.5f},
                             {kA + kW * 0.5f, H, kA + 0.75f},
                             {0.0f, H, kA + 0.75f},
                             {0.0f, H, 0.5f}};
    for (const Vector3& p : local)
        out.climbRoute.push_back(tower.GetTransform().TransformPoint(p));
    return out;
}

SceneObject& DesertBuildings::Hut(const DesertKit& kit, SceneObject& root, const Vector3& at,
                                  Ref<SceneObject>& door) {
    SceneObject& hut = kit.Group(&root, "Hut", at);
    const float hw = 2.25f, h = 2.6f, t = 0.3f, doorW = 0.6f, doorH = 2.0f;
    const auto& boards = kit.boards;
    kit.Block(hut, "Floor", kit.plank, {0.0f, 0.05f, 0.0f}, {2 * hw, 0.1f, 2 * hw}, kit.wood);
    kit.Block(hut, "WallWest", kit.mud, {-hw + t * 0.5f, h * 0.5f, 0.0f}, {t, h, 2 * hw}, nullptr);
    kit.Block(hut, "WallNorth", kit.mud, {0.0f, h * 0.5f, hw - t * 0.5f}, {2 * hw, h, t}, nullptr);
    kit.Block(hut, "WallSouth", kit.mud, {0.0f, h * 0.5f, -hw + t * 0.5f}, {2 * hw, h, t}, nullptr);
    const float side = hw - doorW;
    kit.Block(hut, "WallEastSouth", kit.mud, {hw - t * 0.5f, h * 0.5f, -doorW - side * 0.5f}, {t, h, side},
              nullptr);
    kit.Block(hut, "WallEastNorth", kit.mud, {hw - t * 0.5f, h * 0.5f, doorW + side * 0.5f}, {t, h, side},
              nullptr);
    kit.Block(hut, "Lintel", kit.mud, {hw - t * 0.5f, doorH + (h - doorH) * 0.5f, 0.0f},
              {t, h - doorH, 2 * doorW}, nullptr);
    kit.Block(hut, "Roof", boards, {0.0f, h + 0.1f, 0.0f}, {2 * hw + 0.6f, 0.2f, 2 * hw + 0.6f}, nullptr);
    kit.Part(hut, "Window", kit.box, kit.shade, {0.0f, 1.6f, hw + 0.01f}, {0.6f, 0.5f, 0.05f});

    // The door hangs from its south edge, left ajar into the room.
    SceneObject& hinge = kit.Group(&hut, "Door", {hw - t * 0.5f, 0.0f, -doorW}, -80.0f);
    SceneObject& panel = kit.Part(hinge, "Panel", kit.box, boards, {0.0f, doorH * 0.5f, doorW},
                                  {0.08f, doorH - 0.05f, 2 * doorW - 0.05f});
    panel.AddComponent<BoxCollider>().SetSharedMaterial(kit.wood);
    door = &hinge;

    kit.Block(hut, "Cot", boards, {-1.3f, 0.3f, 1.2f}, {1.2f, 0.4f, 1.6f}, kit.wood);
    Interior(hut, hw, hw, h, t, 0.2f);
    return hut;
}

void DesertBuildings::Camp(const DesertKit& kit, SceneObject& root) {
    // The fire itself is a story object (DesertWorld); logs to sit on either side of it.
    auto seat = MeshFactory::Cylinder(0.22f, 1.8f, 8);
    for (int side = -1; side <= 1; side += 2) {
        SceneObject& s = kit.Part(root, "SeatLog", seat, kit.timber,
                                  DesertLayout::kBonfire + Vector3{side * 2.0f, 0.2f, 0.3f}, Vector3::One,
                                  {90.0f, 10.0f * side, 0.0f});
        s.AddComponent<BoxCollider>(Vector3{0.44f, 1.8f, 0.44f}).SetSharedMaterial(kit.wood);
    }

    // A lean-to tent of sun-faded cloth behind the fire.
    SceneObject& tent = kit.Group(&root, "Tent", DesertLayout::kBonfire + Vector3{-4.5f, 0.0f, -3.5f}, 25.0f);
    const auto& cloth = kit.cloth;
    kit.Part(tent, "Sheet", kit.box, cloth, {-0.75f, 0.75f, 0.0f}, {0.05f, 2.1f, 2.6f}, {0.0f, 0.0f, -45.0f});
    kit.Part(tent, "Sheet", kit.box, cloth, {0.75f, 0.75f, 0.0f}, {0.05f, 2.1f, 2.6f}, {0.0f, 0.0f, 45.0f});
    tent.AddComponent<BoxCollider>(Vector3{2.6f, 1.5f, 2.6f}, Vector3{0.0f, 0.75f, 0.0f});
    tent.AddComponent<NavMeshSource>().SetBox({2.6f, 1.5f, 2.6f});

    // The well: a stone drum under a timber frame with a bucket, a cloth awning seen from afar,
    // and a trough beside it. The water itself belongs to the first level.
    SceneObject& well = kit.Group(&root, "Well", DesertLayout::kWell);
    SceneObject& drum =
        kit.Part(well, "Drum", MeshFactory::Cylinder(1.1f, 0.9f, 14), kit.stoneWall, {0.0f, 0.45f, 0.0f});
    drum.AddComponent<BoxCollider>(Vector3{2.0f, 0.9f, 2.0f}).SetSharedMaterial(kit.stone);
    drum.AddComponent<NavMeshSource>().SetBox({2.0f, 0.9f, 2.0f});
    kit.Part(well, "Inside", MeshFactory::Cylinder(0.85f, 0.02f, 12), kit.shade, {0.0f, 0.905f, 0.0f});
    for (int side = -1; side <= 1; side += 2) {
        SceneObject& post =
            kit.Part(well, "Post", kit.box, kit.timber, {side * 1.2f, 1.3f, 0.0f}, {0.16f, 2.6f, 0.16f});
        post.AddComponent<BoxCollider>().SetSharedMaterial(kit.wood);
    }
    kit.Part(well, "Crossbar", MeshFactory::Cylinder(0.07f, 2.6f, 6), kit.timber, {0.0f, 2.4f, 0.0f},
             Vector3::One, {0.0f, 0.0f, 90.0f});
    kit.Part(well, "Awning", kit.box, kit.Look(Surface::Cloth, {0.28f, 0.42f, 0.58f, 1.0f}), {0.0f, 2.75f, 0.0f},
             {2.9f, 0.06f, 1.9f}, {8.0f, 0.0f, 0.0f});
    kit.Part(well, "Rope", MeshFactory::Cylinder(0.015f, 1.2f, 4), kit.timber, {0.3f, 1.8f, 0.0f});
    kit.Part(well, "Bucket", MeshFactory::Cylinder(0.18f, 0.3f, 8), kit.plank, {0.3f, 1.15f, 0.0f});
    SceneObject& trough =
        kit.Block(well, "Trough", kit.stoneWall, {0.0f, 0.3f, -1.7f}, {2.2f, 0.6f, 0.7f}, kit.stone);
    (void)trough;

    // The crate the rifle is left on, with a second one leaning on it.
    kit.Block(root, "RifleCrate", kit.plank, DesertLayout::kRifleCrate + Vector3{0.0f, 0.35f, 0.0f},
              {1.4f, 0.7f, 0.7f}, kit.wood, 20.0f);
    kit.Block(root, "SmallCrate", kit.plank, DesertLayout::kRifleCrate + Vector3{-1.1f, 0.25f, -0.5f},
              {0.6f, 0.5f, 0.6f}, kit.wood, -10.0f);
}
