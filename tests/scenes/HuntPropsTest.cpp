/*
 * Builds the desert with only the player, the lying rifle and the birds, and checks how they are
 * placed and layered: what the scope draws, where the rifle can lie and where the birds fly. Each
 * test calls Build first, because the fixture's pointers are null until the scene has been made.
 * The expected values come from the same layout constants and world record that the scene code
 * uses, backed by a physics ray where the real floor matters.
 */
#include "EngineFixture.h"

#include "core/GameData.h"
#include "creatures/BirdsController.h"
#include "platform/motion/PathContainer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Tags.h"
#include "player/ItemHolder.h"
#include "scenes/SceneLayers.h"
#include "scenes/desert/DesertLayout.h"
#include "scenes/desert/DesertWorld.h"
#include "scenes/prefabs/BirdsPrefab.h"
#include "scenes/prefabs/PlayerPrefab.h"
#include "scenes/prefabs/RiflePrefab.h"
#include "weapons/PickupSniper.h"
#include "weapons/SniperController.h"

#include <cmath>

namespace {
class HuntProps : public EngineFixture {
protected:
    // The world comes first because the rifle and the birds are built from it. The pointers refer
    // to objects in the loaded scene, which the fixture doesn't own.
    void Build() {
        LoadAndStep("Desert", [this](Scene& s) {
            world = BuildDesertWorld(s);
            player = &BuildPlayer(s);
            pickup = BuildPickupSniper(s, world).GetComponent<PickupSniper>();
            birds = BuildBirds(s, *world.GetLevel(4).props).GetComponent<BirdsController>();
        });
    }
    DesertWorld world;
    SceneObject* player = nullptr;
    PickupSniper* pickup = nullptr;
    BirdsController* birds = nullptr;
};
} // namespace

// The scope's view draws everything but the held rifle, whose parts all sit on the layer it leaves out;
// the flying bullet stays in view and out of the hit ray's way.
TEST_F(HuntProps, TheHeldRifleIsLeftOutOfTheScopesViewButItsBulletIsNot) {
    Build();
    // The search includes inactive objects, as the held rifle is switched off until equipped.
    SniperController* rifle = player->GetComponentInChildren<SniperController>(true);
    ASSERT_NE(rifle, nullptr);
    // Despite the name, a set bit means the layer is drawn while zoomed: layer 3 is visible if the
    // mask contains 8.
    const uint32_t zoomed = rifle->IgnoreLayerOnZoom;
    int parts = 0;
    for (MeshRenderer* part : rifle->GetObject().GetComponentsInChildren<MeshRenderer>(true)) {
        const SceneObject& o = part->GetObject();
        if (o.Name() == "Tracer") {
            EXPECT_NE(zoomed & (1u << o.Layer()), 0u) << "the tracer shows in the scope";
            EXPECT_EQ(o.Layer(), Layers::kIgnoreRaycast);
            continue;
        }
        EXPECT_EQ(zoomed & (1u << o.Layer()), 0u) << o.Path() << " would block the scope";
        ++parts;
    }
    // Without a minimum count, a rifle with no renderers would pass the loop unchecked.
    EXPECT_GT(parts, 5);
    EXPECT_NE(zoomed & 1u, 0u) << "the world is drawn";
    EXPECT_EQ(rifle->GetTransform().Parent()->GetObject().Name(), "WeaponHolder");
    EXPECT_FALSE(rifle->GetObject().ActiveSelf()) << "hidden until equipped";
}

// Level 3's hiding spots lie on the towers' platforms; the default spot is on the camp's rifle crate.
TEST_F(HuntProps, TheLyingRiflesSpotsAreOnTheTowerPlatformsAndTheCrate) {
    Build();
    ASSERT_EQ(pickup->dynamicPos.size(), 4u);
    for (const Ref<SceneObject>& spot : pickup->dynamicPos) {
        const Vector3 at = spot->GetTransform().Position();
        // A spot further than 10 units from the watch tower is taken to belong to the whistle
        // tower. One near neither tower then fails the 5-unit check below.
        const DesertWorld::Tower& tower =
            Vector3::Distance(at, DesertLayout::kWatchTower) < 10.0f ? world.watchTower : world.whistleTower;
        const Vector3 centre = tower.root->GetTransform().Position();
        // Only the ground distance counts here, as the tower's origin and its platform differ in
        // height.
        EXPECT_LT(std::hypot(at.x - centre.x, at.z - centre.z), 5.0f) << spot->Name();
        EXPECT_NEAR(at.y, tower.platformHeight, 1e-3f) << spot->Name();
        // Standing on the platform floor: a ray down from just above meets the floor under it.
        auto floor = engine.Subsystems().Get<PhysicsWorld>().Raycast(at + Vector3(0, 0.5f, 0), Vector3::Down, 1.0f);
        ASSERT_TRUE(floor) << spot->Name();
        // Looser than the check above, which compares two authored heights; this one measures the
        // collider itself.
        EXPECT_NEAR(floor->point.y, tower.platformHeight, 0.05f) << spot->Name();
    }
    const Vector3 crate = pickup->defaultPos->GetTransform().Position();
    // Only x and z are compared, so the height at which the rifle rests is left open.
    EXPECT_NEAR(crate.x, DesertLayout::kRifleCrate.x, 1e-3f);
    EXPECT_NEAR(crate.z, DesertLayout::kRifleCrate.z, 1e-3f);
    EXPECT_EQ(pickup->GetObject().Layer(), kInteractionLayer);
}

// From the camp the roaming birds are in rifle range and up in the sky, above the towers.
TEST_F(HuntProps, TheRoamingPathsCircleWithinRifleRangeOfTheCampHighOverTheDunes) {
    Build();
    ASSERT_EQ(birds->roamingPath.size(), 3u);
    ASSERT_EQ(birds->fleePath.size(), 3u);
    // As a child of level 4's props, the flock is switched on and off with them.
    EXPECT_EQ(birds->GetTransform().Parent(), &world.GetLevel(4).props->GetTransform());
    const Vector3 eye = DesertLayout::kCamp + Vector3(0.0f, kPlayerEyeHeight, 0.0f);
    for (const Ref<PathContainer>& path : birds->roamingPath)
        for (const Vector3& p : path->Waypoints()) {
            const float distance = Vector3::Distance(eye, p);
            EXPECT_LT(distance, 100.0f) << "well inside the rifle's 200";
            EXPECT_GT(p.y, DesertLayout::kTowerHeight + 6.0f);
            // 57.3 turns radians into degrees. A point 30 above the eye and 80 away over the
            // ground is at about 20.6 degrees and 85 units, inside all the limits.
            const float elevation = std::atan2(p.y - eye.y, std::hypot(p.x - eye.x, p.z - eye.z)) * 57.3f;
            EXPECT_GT(elevation, 8.0f) << "against the sky";
            EXPECT_LT(elevation, 30.0f) << "in view looking out";
        }
    // Only the last waypoint has to be far off; a flight may begin close to the camp.
    for (const Ref<PathContainer>& path : birds->fleePath)
        EXPECT_GT(Vector3::Distance(eye, path->Waypoints().back()), 150.0f) << "gone over the far dunes";
}
