#include "scenes/desert/DesertWorld.h"

#include "content/MeshFactory.h"
#include "models/BonfireModel.h"
#include "models/DeadBirdModel.h"
#include "models/RadioModel.h"
#include "platform/math/Mathf.h"
#include "platform/math/RandomStream.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "scenes/SceneLayers.h"
#include "scenes/desert/DesertBuildings.h"
#include "scenes/desert/DesertKit.h"
#include "scenes/desert/DesertLayout.h"
#include "scenes/desert/DesertTerrain.h"
#include "scenes/desert/HutScare.h"
#include "scenes/prefabs/DummyLampPrefab.h"
#include "scenes/prefabs/EnemyPrefab.h"
#include "scenes/prefabs/WickmawPrefab.h"
#include "ui/TestScript.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
using L = DesertLayout;

Vector3 OnGround(Vector3 p) {
    p.y = DesertTerrain::Height(p.x, p.z);
    return p;
}

float YawToward(const Vector3& from, const Vector3& to) {
    return std::atan2(to.x - from.x, to.z - from.z) * Mathf::kRad2Deg;
}

// Random scatter keeps clear of the camp, the buildings and the finish point.
bool Clear(const Vector3& p) {
    struct Keep {
        Vector3 at;
        float radius;
    };
    const Keep keep[] = {{L::kCamp, L::kCampRadius + 4.0f},
                         {L::kWatchTower, 10.0f},
                         {L::kWhistleTower, 10.0f},
                         {L::kHut, 18.0f},
                         {L::kFinish, 8.0f}};
    for (const Keep& k : keep)
        if (Vector3::Distance({p.x, 0.0f, p.z}, {k.at.x, 0.0f, k.at.z}) < k.radius) return false;
    return true;
}

void BuildRocks(const DesertKit& kit, SceneObject& root, RandomStream& random) {
    SceneObject& rocks = kit.Group(&root, "Rocks", Vector3::Zero);
    auto mesh = MeshFactory::Sphere(0.5f, 7, 5);
    // A few placed by hand round the camp, the rest scattered.
    const Vector3 placed[] = {{-4.0f, 0, -14.0f},  {12.0f, 0, 8.0f},  {-6.0f, 0, 16.0f},
                              {18.0f, 0, -2.0f},   {16.0f, 0, 26.0f}, {-24.0f, 0, 20.0f},
                              {-12.0f, 0, -10.0f}, {20.0f, 0, -16.0f}};
    int made = 0;
    for (int attempt = 0; made < 46 && attempt < 200; ++attempt) {
        const bool byHand = attempt < 8;
        Vector3 p = byHand ? placed[attempt]
                           : Vector3{random.Range(-135.0f, 135.0f), 0.0f, random.Range(-135.0f, 135.0f)};
        if (!byHand && !Clear(p)) continue;
        const float s = byHand ? random.Range(0.6f, 1.4f) : random.Range(0.8f, 2.8f);
        const Vector3 scale{s * random.Range(1.0f, 1.6f), s * random.Range(0.5f, 0.8f), s};
        p.y = DesertTerrain::Height(p.x, p.z) + scale.y * 0.2f;
        SceneObject& rock =
            kit.Part(rocks, "Rock", mesh, made % 3 == 0 ? kit.darkRock : kit.rock, p, scale,
                     {random.Range(-8.0f, 8.0f), random.Range(0.0f, 360.0f), random.Range(-8.0f, 8.0f)});
        rock.AddComponent<BoxCollider>(Vector3{0.8f, 0.8f, 0.8f}).SetSharedMaterial(kit.stone);
        rock.AddComponent<NavMeshSource>().SetBox({0.8f, 0.8f, 0.8f});
        ++made;
    }
}

SceneObject& BuildCactus(const DesertKit& kit, SceneObject& parent, const Vector3& position, float height, float yaw,
                         const std::shared_ptr<Material>& green) {
    SceneObject& cactus = kit.Group(&parent, "Cactus", position, yaw);
    const float r = 0.2f + height * 0.03f;
    SceneObject& trunk =
        kit.Part(cactus, "Trunk", MeshFactory::Capsule(r, height, 8, 2), green, {0, height * 0.5f - 0.1f, 0});
    trunk.AddComponent<BoxCollider>(Vector3{2 * r, height, 2 * r});
    trunk.AddComponent<NavMeshSource>().SetBox({2 * r, height, 2 * r});
    // Two arms: out sideways, then up.
    const float armY[] = {height * 0.45f, height * 0.6f};
    const float side[] = {1.0f, -1.0f};
    for (int i = 0; i < 2; ++i) {
        const float ar = r * 0.72f, reach = r + 0.45f;
        // The arms block too, so the player's eye never ends up inside one.
        kit.Part(cactus, "Elbow", MeshFactory::Capsule(ar, reach + ar, 6, 2), green,
               {side[i] * reach * 0.5f, armY[i], 0}, Vector3::One, {0, 0, 90})
            .AddComponent<BoxCollider>(Vector3{2 * ar, reach + ar, 2 * ar});
        const float up = height * (i == 0 ? 0.35f : 0.25f);
        kit.Part(cactus, "Arm", MeshFactory::Capsule(ar, up, 6, 2), green,
                 {side[i] * reach, armY[i] + up * 0.5f - ar, 0})
            .AddComponent<BoxCollider>(Vector3{2 * ar, up, 2 * ar});
    }
    return cactus;
}

void BuildCacti(const DesertKit& kit, SceneObject& root, RandomStream& random) {
    SceneObject& cacti = kit.Group(&root, "Cacti", Vector3::Zero);
    // `--author GamePlay Cacti TestScript.LookNow` seats them a little deeper in the sand.
    TestScript& seat = cacti.AddComponent<TestScript>();
    auto green = kit.Look(Surface::Sand, {0.30f, 0.42f, 0.24f, 1.0f});
    green->SetTextureScale(green->TextureScale() * 4.0f);
    const Vector3 placed[] = {{-9.0f, 0, -5.0f},  {13.0f, 0, 2.0f},  {-3.0f, 0, 28.0f}, {24.0f, 0, 12.0f},
                              {-22.0f, 0, -8.0f}, {8.0f, 0, -20.0f}, {30.0f, 0, 34.0f}, {-36.0f, 0, 6.0f}};
    int made = 0;
    for (int attempt = 0; made < 22 && attempt < 120; ++attempt) {
        const bool byHand = attempt < 8;
        Vector3 p = byHand ? placed[attempt]
                           : Vector3{random.Range(-130.0f, 130.0f), 0.0f, random.Range(-130.0f, 130.0f)};
        if (!byHand && !Clear(p)) continue;
        seat.cactus.emplace_back(
            &BuildCactus(kit, cacti, OnGround(p), random.Range(2.4f, 4.2f), random.Range(0.0f, 360.0f), green));
        ++made;
    }
}

// Makes `o` a story object: its box collider on the interaction layer.
SceneObject& Interactive(SceneObject& o, const Vector3& size, const Vector3& center, bool trigger) {
    o.SetLayer(kInteractionLayer);
    BoxCollider& box = o.AddComponent<BoxCollider>(size, center);
    box.SetTrigger(trigger);
    return o;
}

// A story object on an empty under `props`.
SceneObject& Anchor(const DesertKit& kit, SceneObject& props, const char* name, const Vector3& at, float yaw,
                    const Vector3& size, const Vector3& center, bool trigger) {
    return Interactive(kit.Group(&props, name, at, yaw), size, center, trigger);
}

// A model made a story object: renamed, placed, its box collider on the interaction layer.
SceneObject& StoryModel(SceneObject& model, const char* name, const Vector3& at, float yaw,
                        const Vector3& size, const Vector3& center) {
    model.SetName(name);
    model.GetTransform().SetPosition(at);
    model.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    return Interactive(model, size, center, false);
}

// The radio set on the back-room table, its front (dial, grille, knobs) turned to the room.
SceneObject& Radio(SceneObject& story) {
    return StoryModel(RadioModel::Build(story.GetScene(), &story.GetTransform()), "Radio", L::kRadioSpot,
                      15.0f, {0.56f, 0.42f, 0.28f}, {0.0f, 0.21f, 0.0f});
}

// The camp's fire: stones, fresh wood and the spit, with the bird that roasts on the spit once the fire
// burns (hidden until then) and "FirePoint" at the heart of the wood for the flames. One box over the
// ring and the spit keeps the player out of it and lets the crosshair find it.
SceneObject& BoneFire(SceneObject& story) {
    SceneObject& fire = StoryModel(BonfireModel::Build(story.GetScene(), &story.GetTransform()), "BoneFire",
                                   L::kBonfire, 0.0f, {2.1f, 1.2f, 1.9f}, {0.0f, 0.6f, 0.0f});
    // A child of the fire itself, where the fire looks for it, laid along the bar at "BirdPoint".
    const Transform& point = *fire.GetTransform().Find("Spit/BirdPoint");
    SceneObject& bird = DeadBirdModel::Build(fire.GetScene(), &fire.GetTransform());
    bird.GetTransform().SetPosition(point.Position());
    bird.GetTransform().SetRotation(point.Rotation());
    bird.SetActive(false);
    return fire;
}

// The water in the well and a clay jug by it. The crosshair finds the water where it shows: a slab over the
// well's water and rim, and one over the trough's; the stone walls below are only stone.
void Well(const DesertKit& kit, DesertWorld& world, SceneObject& props) {
    SceneObject& drink =
        Anchor(kit, props, "DrinkWater", L::kWell, 0.0f, {2.2f, 0.3f, 2.2f}, {0.0f, 1.05f, 0.0f}, false);
    drink.AddComponent<BoxCollider>(Vector3{2.2f, 0.2f, 0.7f}, Vector3{0.0f, 0.7f, -1.7f});
    auto water = kit.Look(Surface::Metal, {0.16f, 0.36f, 0.46f, 1.0f});
    water->SetEmissionColor({0.02f, 0.06f, 0.08f, 1.0f});
    kit.Part(drink, "Water", MeshFactory::Cylinder(0.86f, 0.02f, 12), water, {0.0f, 0.92f, 0.0f});
    kit.Part(drink, "TroughWater", kit.box, water, {0.0f, 0.6f, -1.7f}, {2.0f, 0.03f, 0.5f});
    SceneObject& jug = kit.Group(&drink, "Jug", {1.4f, 0.0f, -1.1f});
    auto clay = kit.Look(Surface::Sand, {0.62f, 0.33f, 0.20f, 1.0f});
    kit.Part(jug, "Belly", MeshFactory::Sphere(0.5f, 10, 6), clay, {0.0f, 0.3f, 0.0f}, {0.5f, 0.6f, 0.5f});
    kit.Part(jug, "Neck", MeshFactory::Cylinder(0.1f, 0.3f, 8), clay, {0.0f, 0.7f, 0.0f});
    world.drinkWater = &drink;
}

// The hut's door volume with its scary decor; the moving decor hangs outside the props.
void HutDoor(const DesertKit& kit, DesertWorld& world, SceneObject& props) {
    HutScare::Result scare = HutScare::Build(kit, *world.root.Get(), props);
    world.doorJumpScare = scare.door;
    world.decorAI = scare.decor;
}

// Stepping onto the whistle tower's platform; the whistle hangs on a post there.
void WhistlePost(const DesertKit& kit, DesertWorld& world, SceneObject& props) {
    const Transform& tower = world.whistleTower.root->GetTransform();
    SceneObject& whistle =
        Anchor(kit, props, "WhistleTrigger", tower.TransformPoint({0.0f, L::kTowerHeight, 0.9f}),
               tower.EulerAngles().y, {4.4f, 2.2f, 5.8f}, {0.0f, 1.1f, 0.0f}, true);
    kit.Part(whistle, "Post", kit.box, kit.timber, {-1.6f, 0.7f, 1.5f}, {0.1f, 1.4f, 0.1f});
    kit.Part(whistle, "Whistle", MeshFactory::Cone(0.08f, 0.3f, 8),
             kit.Look(Surface::Metal, {0.75f, 0.58f, 0.25f, 1.0f}), {-1.6f, 1.3f, 1.38f}, Vector3::One,
             {-90.0f, 0.0f, 0.0f});
    world.whistleTrigger = &whistle;
}

// The finish point, a marked post out in the dunes.
void FinishPost(const DesertKit& kit, DesertWorld& world, SceneObject& props) {
    SceneObject& finish = Anchor(kit, props, "LevelFinishTrigger", L::kFinish, 0.0f, {4.0f, 3.0f, 4.0f},
                                 {0.0f, 1.5f, 0.0f}, true);
    kit.Part(finish, "Marker", kit.box, kit.timber, {0.0f, 1.2f, 0.0f}, {0.15f, 2.4f, 0.15f});
    kit.Part(finish, "Flag", kit.box, kit.Look(Surface::Cloth, {0.62f, 0.16f, 0.12f, 1.0f}), {0.3f, 2.15f, 0.0f},
             {0.6f, 0.4f, 0.02f});
    world.levelFinishTrigger = &finish;
}

// The dummy lamp hangs toward the camp.
void DummyLamp(const DesertKit&, DesertWorld& world, SceneObject& props) {
    const Vector3 lamp = OnGround(L::kDummyLamp);
    world.dummyLamp = &DummyLampPrefab::Build(props, lamp, YawToward(lamp, L::kCamp));
}

// The enemy starts facing along its circuit of waypoints.
void Enemy(const DesertKit& kit, DesertWorld& world, SceneObject& props) {
    SceneObject& route = kit.Group(&props, "EnemyWaypoints", Vector3::Zero);
    for (size_t i = 0; i < std::size(L::kEnemyCircuit); ++i)
        kit.Group(&route, ("WP" + std::to_string(i + 1)).c_str(), OnGround(L::kEnemyCircuit[i]));
    const Vector3 start = OnGround(L::kEnemyCircuit[0]);
    world.enemy = &EnemyPrefab::Build(props, start, YawToward(start, L::kEnemyCircuit[1]) + 20.0f, route);
}

// The creature starts facing along its circuit.
void Wickmaw(const DesertKit&, DesertWorld& world, SceneObject& props) {
    std::vector<Vector3> circuit;
    for (const Vector3& p : L::kWickmawCircuit)
        circuit.push_back(OnGround(p));
    const Vector3 creature = OnGround(L::kWickmawStart);
    world.wickmaw = &WickmawPrefab::Build(props, creature, YawToward(creature, circuit.front()), circuit);
}

// What only one level has, built under that level's props in this order; a new level's props are rows here.
struct LevelProps {
    int level;
    void (*build)(const DesertKit& kit, DesertWorld& world, SceneObject& props);
};
constexpr LevelProps kLevelProps[] = {
    {1, Well}, {5, HutDoor}, {6, WhistlePost}, {9, FinishPost}, {7, DummyLamp}, {8, Enemy}, {9, Wickmaw},
};

void BuildStory(const DesertKit& kit, DesertWorld& world) {
    // In every level: the radio on the back-room table and the camp's fire.
    SceneObject& story = kit.Group(nullptr, "Story", Vector3::Zero);
    world.story = &story;
    world.radio = &Radio(story);
    world.boneFire = &BoneFire(story);
    for (const LevelProps& row : kLevelProps)
        row.build(kit, world, *world.GetLevel(row.level).props.Get());
}

void BuildLevels(const DesertKit& kit, DesertWorld& world) {
    struct Start {
        Vector3 at;
        Vector3 facing;
    };
    const Vector3 hutDoor = L::kHut + Vector3{2.25f, 0.0f, 0.0f};
    const Vector3 houseDoor = L::kHouse + Vector3{5.0f, 0.0f, 0.0f};
    // Off the corner where the stairs start, so both flights are in view.
    auto towerView = [](const DesertWorld::Tower& tower) {
        return tower.root->GetTransform().TransformPoint({9.0f, 0.0f, -12.0f});
    };
    const Start starts[LevelTable::kLevels] = {
        {{-1.0f, 0.0f, -2.5f}, L::kWell},                  // 1: camp, the well in view, clear of the seat logs
        {{4.0f, 0.0f, 6.0f}, houseDoor},                   // 2: the radio in the house
        {towerView(world.watchTower), L::kWatchTower},     // 3: the house and the towers
        {{6.0f, 0.0f, -11.0f}, {30.0f, 0.0f, -45.0f}},     // 4: the hunt out over the dunes
        {L::kHut + Vector3{22.0f, 0.0f, 14.0f}, hutDoor},  // 5: the whispering hut, off in the night
        {towerView(world.whistleTower), L::kWhistleTower}, // 6: the whistle tower
        {{15.0f, 0.0f, -2.0f}, L::kRifleCrate},            // 7: the rifle
        {{3.0f, 0.0f, 9.0f}, houseDoor},                   // 8: the radio again
        {{2.0f, 0.0f, 2.0f}, L::kFinish},                  // 9: out towards the creature
    };
    for (int n = 1; n <= LevelTable::kLevels; ++n) {
        const std::string name = "Level" + std::to_string(n);
        SceneObject& root = kit.Group(nullptr, name.c_str(), Vector3::Zero);
        const Start& s = starts[n - 1];
        const Vector3 at = OnGround(s.at);
        SceneObject& spawn = kit.Group(&root, "SpawnPoint", at, YawToward(at, s.facing));
        SceneObject& props = kit.Group(&root, "Props", Vector3::Zero);
        world.levels[n - 1] = {&root, &spawn, &props};
    }
}
} // namespace

const DesertWorld::Level& DesertWorld::GetLevel(int number) const {
    return levels[(number >= 1 && number <= int(levels.size())) ? number - 1 : 0];
}

void QueueDesertWorld(Scene& scene, SceneBuildSteps& steps, DesertWorld& world) {
    // The kit takes the surface textures, so it is made by the first step.
    struct Shared {
        std::optional<DesertKit> kit;
        RandomStream random{1234};
    };
    auto shared = std::make_shared<Shared>();
    steps.Then([&scene, shared] { shared->kit.emplace(scene); });
    steps.Then([&scene, &world, shared] {
        DesertKit& kit = *shared->kit;
        SceneObject& root = scene.CreateObject("Desert");
        world.root = &root;
        world.sand = kit.sand;
        world.wood = kit.wood;
        world.stone = kit.stone;
        world.campCenter = L::kCamp;
        DesertTerrain::Build(kit, root);
    });
    steps.Then([&world, shared] {
        DesertKit& kit = *shared->kit;
        SceneObject& root = *world.root;
        world.mudHouse = &DesertBuildings::MudHouse(kit, root, L::kHouse);
        world.houseInterior = L::kHouse + Vector3{-2.5f, 0.12f, 0.0f};
        world.watchTower = DesertBuildings::StoneTower(kit, root, "WatchTower", L::kWatchTower, -20.0f);
        world.whistleTower = DesertBuildings::StoneTower(kit, root, "WhistleTower", L::kWhistleTower, 150.0f);
        world.hut = &DesertBuildings::Hut(kit, root, L::kHut, world.hutDoor);
        DesertBuildings::Camp(kit, root);
    });
    steps.Then([&world, shared] {
        BuildRocks(*shared->kit, *world.root, shared->random);
        BuildCacti(*shared->kit, *world.root, shared->random);
    });
    steps.Then([&world, shared] { BuildLevels(*shared->kit, world); });
    steps.Then([&world, shared] {
        BuildStory(*shared->kit, world);
        for (DesertWorld::Level& level : world.levels)
            level.props->SetActive(false);
    });
}

DesertWorld BuildDesertWorld(Scene& scene) {
    DesertWorld world;
    SceneBuildSteps steps;
    QueueDesertWorld(scene, steps, world);
    steps.RunAll();
    return world;
}
