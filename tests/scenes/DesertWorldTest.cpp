/*
 * Builds the desert scene in a test engine and checks its layout through physics rays, a walking
 * capsule, mesh bounds and the navigation mesh. The fixture's Build loads the scene, keeps the
 * DesertWorld handles and adds a player; Move and WalkRoute then drive that player frame by frame,
 * and Feet reads back where it ended up. Every test calls Build before it touches `world` or `cc`.
 * Several build more than once, so positions they still need are copied out before the next Build
 * replaces both. Many checks look an object up by path and compare it with the handle in `world`,
 * so renaming or moving an object in the hierarchy breaks them.
 */
#include "EngineFixture.h"
#include "ModelCases.h"

#include "platform/math/Mathf.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "scenes/SceneLayers.h"
#include "scenes/desert/DesertLayout.h"
#include "scenes/desert/DesertTerrain.h"
#include "scenes/desert/DesertWorld.h"

#include <cmath>
#include <string>

namespace {
// Shared state for the tests below: Build fills `world` and `cc`, and Move advances `fall` along
// with the player. Whatever refers into the scene belongs to the latest Build.
class DesertWorldTest : public EngineFixture {
protected:
    /// Builds the desert with a player capsule (radius 0.4, height 1.8, transform at the feet) at `feet`.
    void Build(const Vector3& feet, bool bake = false) {
        // `feet` and `bake` are captured by value, so the loader may run the lambda without
        // depending on the caller's arguments. The bake comes last because it works on the scene
        // as it stands, and the houses, towers and walls have to be in it by then.
        LoadAndStep("Desert", [this, feet, bake](Scene& s) {
            world = BuildDesertWorld(s);
            SceneObject& player = s.CreateObject("Player");
            player.SetTag("Player");
            player.GetTransform().SetPosition(feet);
            // The centre sits at 0.9, half of the 1.8 height, which puts the capsule's lower end
            // at the transform. That is why Feet can return the transform's position as it is.
            cc = &player.AddComponent<CharacterController>(0.4f, 1.8f, Vector3{0.0f, 0.9f, 0.0f});
            if (bake) baked = s.GetEngine().Subsystems().Get<NavMesh>().BakeScene(s);
        });
    }
    Vector3 Feet() const { return cc->GetTransform().Position(); }
    /// One frame of walking at `velocity` (horizontal, units per second) with gravity.
    void Move(const Vector3& velocity) {
        const float dt = engine.Time().DeltaTime();
        // On the ground a steady -1 keeps pressing the capsule down, so it stays in contact on
        // slopes and steps. In the air the speed builds up: at 60 frames a second, from -1 to
        // about -1.16 after one frame and -1.33 after two.
        fall = cc->IsGrounded() ? -1.0f : fall - 9.81f * dt;
        // Move on the controller takes a displacement, not a speed, hence the multiplication by
        // the frame time.
        cc->Move((velocity + Vector3{0.0f, fall, 0.0f}) * dt);
        Step();
    }
    /// Walks at 3 units per second through each point in turn (within 0.25 sideways); false when a
    /// point is not reached within 10 seconds.
    bool WalkRoute(const std::vector<Vector3>& route) {
        for (const Vector3& target : route) {
            // The frame count restarts for each point, so the 10 seconds are per leg: at 3 units
            // per second a leg may be some 30 units long. One frame covers about 0.05 units, well
            // under the 0.25 tolerance, so the player can't step over a target.
            for (int frame = 0;; ++frame) {
                Vector3 to = target - Feet();
                // Height is left out, so a point counts as reached from below or above it too.
                // Callers that care about the height check it afterwards, as the tower test does.
                to.y = 0.0f;
                if (to.Magnitude() < 0.25f) break;
                if (frame > 600) return false;
                Move(to.Normalized() * 3.0f);
            }
        }
        return true;
    }

    // Handles to the objects of the scene built last; overwritten by each Build.
    DesertWorld world;
    // Not owned: the component belongs to the player object, and each Build points this at a new
    // one.
    CharacterController* cc = nullptr;
    // Result of the navigation bake; written only when Build is asked to bake, so it stays false
    // otherwise.
    bool baked = false;
    // Vertical speed in units per second, negative downwards. Build does not reset it, so it
    // carries over until the first grounded frame sets it to -1.
    float fall = 0.0f;
};
} // namespace

TEST_F(DesertWorldTest, EveryLevelHasASpawnPointAndInactiveProps) {
    Build({0.0f, 1.0f, 0.0f});
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "Level" + std::to_string(n);
        SceneObject* root = engine.Find(name);
        ASSERT_NE(root, nullptr) << name;
        // The handle and the path have to lead to the same object, since code may reach a level
        // either way.
        EXPECT_EQ(world.GetLevel(n).root.Get(), root);
        SceneObject* spawn = engine.Find(name + "/SpawnPoint");
        SceneObject* props = engine.Find(name + "/Props");
        ASSERT_NE(spawn, nullptr) << name;
        ASSERT_NE(props, nullptr) << name;
        // The props are found by path although they are switched off; only ActiveSelf tells the
        // two states apart. Their level root stays on, so switching the props on is enough to show
        // them.
        EXPECT_FALSE(props->ActiveSelf()) << name << ": the level manager switches props on";
        EXPECT_TRUE(root->ActiveSelf()) << name;
        const Vector3 at = spawn->GetTransform().Position();
        EXPECT_NEAR(at.y, DesertTerrain::Height(at.x, at.z), 1e-3f) << name << ": feet on the ground";
        // This difference is where the bounds walls stand, as the bounds test below relies on; a
        // spawn has to lie strictly within it on both axes.
        EXPECT_LT(std::fabs(at.x), DesertLayout::kHalfSize - DesertLayout::kBoundsInset) << name;
        EXPECT_LT(std::fabs(at.z), DesertLayout::kHalfSize - DesertLayout::kBoundsInset) << name;
    }
}

TEST_F(DesertWorldTest, StoryAnchorsHaveCollidersOnTheInteractionLayer) {
    Build({0.0f, 1.0f, 0.0f});
    // Pairs a hierarchy path with the field of `world` that should name the same object. `trigger`
    // tells volumes the player walks into from solid boxes the crosshair is aimed at.
    struct Anchor {
        const char* path;
        const Ref<SceneObject>& ref;
        bool trigger;
    };
    const Anchor anchors[] = {
        {"Level1/Props/DrinkWater", world.drinkWater, false},
        {"Story/Radio", world.radio, false},
        {"Story/BoneFire", world.boneFire, false},
        {"Level5/Props/DoorJumpScare", world.doorJumpScare, true},
        {"Level6/Props/WhistleTrigger", world.whistleTrigger, true},
        {"Level9/Props/LevelFinishTrigger", world.levelFinishTrigger, true},
    };
    for (const Anchor& a : anchors) {
        SceneObject* o = engine.Find(a.path);
        ASSERT_NE(o, nullptr) << a.path;
        EXPECT_EQ(a.ref.Get(), o) << a.path;
        EXPECT_EQ(o->Layer(), kInteractionLayer) << a.path;
        BoxCollider* box = o->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << a.path;
        EXPECT_EQ(box->IsTrigger(), a.trigger) << a.path;
    }
    // The whistle volume belongs to level 6 alone.
    EXPECT_EQ(engine.Find("Level5/Props/WhistleTrigger"), nullptr);
    ASSERT_NE(engine.Find("Level1/Props/DrinkWater/Water"), nullptr);
    ASSERT_NE(engine.Find("Level5/Props/DoorJumpScare/ScaryDecor"), nullptr);
    EXPECT_FALSE(engine.Find("Level5/Props/DoorJumpScare/ScaryDecor")->ActiveSelf());

    // The radio and the fire stand in every level: always active, one of each.
    EXPECT_TRUE(world.story->ActiveInHierarchy());
    for (int n = 1; n <= 9; ++n) {
        const std::string props = "Level" + std::to_string(n) + "/Props/";
        EXPECT_EQ(engine.Find(props + "Radio"), nullptr) << props;
        EXPECT_EQ(engine.Find(props + "BoneFire"), nullptr) << props;
    }
    EXPECT_FALSE(engine.Find("Story/BoneFire/DeadBird")->ActiveSelf()) << "the bird roasts only once cooked";
    ASSERT_NE(engine.Find("Story/BoneFire/FirePoint"), nullptr);
    EXPECT_NEAR(world.boneFire->GetTransform().Position().x, DesertLayout::kBonfire.x, 0.01f);

    // The radio stands on the house's table facing into the room; the whistle volume covers its tower's platform.
    EXPECT_LT(Vector3::Distance(world.radio->GetTransform().Position(), DesertLayout::kRadioSpot), 0.01f);
    const Vector3 dial = engine.Find("Story/Radio/Dial")->GetTransform().Position();
    EXPECT_GT(dial.z, DesertLayout::kRadioSpot.z) << "the dial faces the room, not the south wall";
    // The last point of the climb is on the platform. It is compared with the whistle volume on
    // the ground plane first, within one unit, and the height is checked separately and much more
    // tightly.
    const Vector3 top = world.whistleTower.climbRoute.back();
    const Vector3 whistle = world.whistleTrigger->GetTransform().Position();
    EXPECT_LT(Vector3::Distance({top.x, 0, top.z}, {whistle.x, 0, whistle.z}), 1.0f);
    EXPECT_NEAR(whistle.y, world.whistleTower.platformHeight, 0.01f);
}

TEST_F(DesertWorldTest, StoryModelsRestOnWhatHoldsThemAndTheCrosshairReachesThem) {
    Build({0.0f, 1.0f, 0.0f});
    const PhysicsWorld& physics = engine.Subsystems().Get<PhysicsWorld>();
    // The story objects' own boxes are on the interaction layer. With that layer masked out, a ray
    // that starts inside a model passes its box and finds the table, floor or sand beneath.
    const unsigned solid = Layers::kDefaultRaycastMask & ~(1u << kInteractionLayer);
    // ScaryDecor hangs below level 5's props, so switching on the piece alone would leave it
    // inactive in the hierarchy.
    world.GetLevel(5).props->SetActive(true);
    // From under the middle of a model's drawn parts to the table, floor or sand below them.
    auto clearance = [&](const char* path) {
        SceneObject& model = *engine.Find(path);
        model.SetActive(true);
        const PartBounds bounds = BoundsOf(model);
        // The ray starts half a unit above the lowest drawn point, so it still begins above the
        // surface when a model has sunk a little. Taking the 0.5 off again gives the gap: a hit at
        // 0.8 means 0.3 of air, a hit at 0.42 means sunk by 0.08.
        const Vector3 inside{bounds.Center().x, bounds.min.y + 0.5f, bounds.Center().z};
        const auto hit = physics.Raycast(inside, Vector3::Down, 10.0f, solid);
        // With nothing below within 10 units the answer is 99, which fails the resting check as
        // well as the upper limit for the hanging figure.
        return hit ? hit->distance - 0.5f : 99.0f;
    };
    for (const char* path : {"Story/Radio", "Story/BoneFire", "Level5/Props/DoorJumpScare/ScaryDecor"})
        EXPECT_NEAR(clearance(path), 0.0f, 0.05f) << path << " floats or sinks";
    const float hanging = clearance("Desert/DeadTree/DecorAI/Swing");
    EXPECT_GT(hanging, 0.3f) << "the hanging figure's feet dangle clear of the sand";
    EXPECT_LT(hanging, 1.5f);

    // The figure in the doorway stands under its lintel.
    const PartBounds piece = BoundsOf(*engine.Find("Level5/Props/DoorJumpScare/ScaryDecor"));
    // Starts at the top of the drawn figure, so the lintel has to be the first thing within one
    // unit over its head.
    const auto above = physics.Raycast({piece.Center().x, piece.max.y, piece.Center().z}, Vector3::Up, 1.0f);
    ASSERT_TRUE(above.has_value());
    EXPECT_EQ(above->collider->GetObject().Name(), "Lintel");

    // The bird roasts along the spit's bar.
    const Transform& bird = engine.Find("Story/BoneFire/DeadBird")->GetTransform();
    EXPECT_LT(Vector3::Distance(bird.Position(),
                                engine.Find("Story/BoneFire/Spit/SpitBar")->GetTransform().Position()),
              0.01f);
    // The absolute value accepts either end of the bird facing along x; 0.99 allows about 8
    // degrees off the bar.
    EXPECT_GT(std::fabs(bird.Forward().x), 0.99f);

    // The crosshair's ray (1.75 units) from a player's eyes where one stands to use each finds it.
    const Transform& radio = world.radio->GetTransform();
    const Vector3 fire = DesertLayout::kBonfire;
    // The radio's points are in its local space, so they follow it if it is turned. In the first
    // fire case the aim point is about 2.02 units from the eye, beyond the 1.75 reach, so the
    // fire's box has to be met on the way there.
    const struct {
        const char* path;
        Vector3 eye, target;
    } uses[] = {
        {"Story/Radio", radio.TransformPoint({0.0f, 0.8f, 1.2f}), radio.TransformPoint({0.0f, 0.15f, 0.0f})},
        {"Story/BoneFire", fire + Vector3{0.0f, 1.6f, -1.5f}, fire + Vector3{0.0f, 0.25f, 0.0f}},
        {"Story/BoneFire", fire + Vector3{0.3f, 1.6f, 1.5f}, fire + Vector3{0.0f, 1.1f, 0.0f}},
    };
    for (const auto& use : uses) {
        const auto hit = physics.Raycast(use.eye, (use.target - use.eye).Normalized(), 1.75f);
        ASSERT_TRUE(hit.has_value()) << use.path;
        EXPECT_EQ(&hit->collider->GetObject(), engine.Find(use.path));
    }
}

TEST_F(DesertWorldTest, SurfacesAreSandWoodAndStone) {
    Build({0.0f, 1.0f, 0.0f});
    TerrainCollider* terrain = engine.Find("Desert/Terrain")->GetComponent<TerrainCollider>();
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->SharedMaterial()->Name(), "Sand");
    // The name alone could match a second material called Sand; comparing the pointers shows the
    // terrain uses the very one kept in `world`.
    EXPECT_EQ(terrain->SharedMaterial(), world.sand);
    EXPECT_EQ(engine.Find("Desert/MudHouse/Floor")->GetComponent<BoxCollider>()->SharedMaterial(),
              world.wood);
    EXPECT_EQ(world.wood->Name(), "Wood");
    EXPECT_EQ(engine.Find("Desert/WatchTower/Core")->GetComponent<BoxCollider>()->SharedMaterial(),
              world.stone);
    EXPECT_EQ(world.stone->Name(), "Stone");

    // The ground under the house floor and the feet of a tower is what the footsteps see.
    const PhysicsWorld& physics = engine.Subsystems().Get<PhysicsWorld>();
    // Casts from 3 units above the point and names the first surface met, so anything in between
    // would be reported instead of the ground. A miss gives "nothing", which keeps the failure
    // message readable.
    auto under = [&](const Vector3& p) {
        auto hit = physics.Raycast(p + Vector3{0, 3.0f, 0}, Vector3::Down, 10.0f);
        return hit ? hit->collider->SharedMaterial()->Name() : std::string("nothing");
    };
    EXPECT_EQ(under(world.houseInterior), "Wood");
    EXPECT_EQ(under({DesertLayout::kWell.x + 6.0f, 0.0f, DesertLayout::kWell.z}), "Sand");
    EXPECT_EQ(under(world.watchTower.climbRoute[1]), "Stone");
}

TEST_F(DesertWorldTest, EverySurfaceIsTexturedAndLit) {
    Build({0.0f, 1.0f, 0.0f});
    std::vector<std::string> roots = {"Desert", "Story"};
    for (int n = 1; n <= 9; ++n)
        roots.push_back("Level" + std::to_string(n));
    for (const std::string& root : roots) {
        ASSERT_NE(engine.Find(root), nullptr) << root;
        // Comparing with an empty list instead of a count makes a failure print the entries that
        // FlatParts returned.
        EXPECT_EQ(FlatParts(*engine.Find(root)), std::vector<std::string>{}) << root;
    }
}

TEST_F(DesertWorldTest, WalkingIntoCactiAndWallsKeepsTheEyeOutOfEveryPart) {
    Build({0.0f, 1.0f, 0.0f});
    PhysicsWorld& physics = engine.Subsystems().Get<PhysicsWorld>();
    // The eye as the player prefab has it, with the reach of the camera's near plane around it.
    const float eyeHeight = 1.6f, nearReach = 0.06f;
    // Gives the name of the first part of `near` that holds the eye. The eye is taken into each
    // part's local space, so a tilted or turned part is tested against its own box and not a
    // larger one aligned to the world.
    auto inside = [&](const Vector3& eye, const SceneObject& near) -> std::string {
        for (MeshRenderer* r : near.GetComponentsInChildren<MeshRenderer>()) {
            const Vector3 p = r->GetTransform().InverseTransformPoint(eye);
            const Vector3 s = r->GetTransform().LossyScale();
            const Vector3 lo = r->GetMesh()->BoundsMin(), hi = r->GetMesh()->BoundsMax();
            auto in = [&](float v, float a, float b, float scale) {
                // The reach is in world units but the bounds are local, so it is divided by the
                // scale: 0.06 becomes 0.12 at scale 0.5 and 0.03 at scale 2. The lower limit of
                // 1e-4 prevents a division by zero for a flattened part.
                const float margin = nearReach / std::max(std::fabs(scale), 1e-4f);
                return v > a + margin && v < b - margin;
            };
            if (in(p.x, lo.x, hi.x, s.x) && in(p.y, lo.y, hi.y, s.y) && in(p.z, lo.z, hi.z, s.z))
                return r->GetObject().Name();
        }
        return "";
    };
    // One walk: the player is put at `from` and pushes towards `toward` while the eye is tested
    // against the parts of `obstacle`.
    struct Approach {
        const SceneObject* obstacle;
        Vector3 from;
        Vector3 toward;
    };
    std::vector<Approach> approaches;
    // Each of the cacti placed by hand, from eight sides turning with the cactus (the arms stick out along
    // its local x).
    const Transform& cacti = engine.Find("Desert/Cacti")->GetTransform();
    // Takes the first eight children, so the cacti placed by hand have to come first under this
    // object.
    for (int c = 0; c < 8; ++c) {
        const Transform& cactus = *cacti.GetChild(c);
        for (int side = 0; side < 8; ++side) {
            // Side 2, for instance, is 90 degrees and gives (1, 0, 0) in the cactus's space,
            // straight out along an arm; side 0 comes in along local z, between the arms.
            const float a = side * 45.0f * Mathf::kDeg2Rad;
            const Vector3 out = cactus.TransformDirection({std::sin(a), 0.0f, std::cos(a)});
            approaches.push_back({&cactus.GetObject(), cactus.Position() + out * 1.8f, cactus.Position()});
        }
    }
    // The mud house's walls and corners from inside.
    const SceneObject& house = *engine.Find("Desert/MudHouse");
    const Vector3 room = house.GetTransform().Position() + Vector3{2.5f, 0.0f, 0.0f};
    for (const Vector3& to : {Vector3{2.5f, 0, 3.6f}, Vector3{4.6f, 0, 3.6f}, Vector3{4.6f, 0, -3.6f},
                              Vector3{0.2f, 0, -2.0f}})
        approaches.push_back({&house, room, house.GetTransform().Position() + to});
    for (const Approach& a : approaches) {
        Vector3 feet = a.from;
        // The higher of the sand and the given point is used, so a start inside the house isn't
        // put under its floor. The extra 0.3 lets the capsule drop onto the ground instead of
        // starting in it.
        feet.y = std::max(DesertTerrain::Height(feet.x, feet.z), a.from.y) + 0.3f;
        cc->GetTransform().SetPosition(feet);
        // The transform was set directly, not through the controller, so physics has to be brought
        // up to date before the next Move.
        physics.SyncTransforms();
        // 90 frames at 3 units per second cover about 4.5 units. The longest approach, from the
        // room to a far corner, is about 4.2, so every walk has time to arrive and press against
        // what stops it.
        for (int frame = 0; frame < 90; ++frame) {
            // The direction is worked out anew each frame, so a player who slides along a surface
            // keeps pushing towards the target.
            Vector3 to = a.toward - Feet();
            to.y = 0.0f;
            Move(to.Normalized() * 3.0f);
            const std::string part = inside(Feet() + Vector3{0.0f, eyeHeight, 0.0f}, *a.obstacle);
            ASSERT_EQ(part, "") << "the eye went into " << a.obstacle->Name() << " from " << a.from.ToString();
        }
    }
}

TEST_F(DesertWorldTest, PlayerStandsAtTheFirstSpawnWithTheWaterInView) {
    // Built once to read the spawn, then again with the player there.
    Build({0.0f, 1.0f, 0.0f});
    const Transform& spawn = world.GetLevel(1).spawnPoint->GetTransform();
    // Copies, because the second Build replaces the scene that `spawn` refers to.
    const Vector3 at = spawn.Position(), forward = spawn.Forward();
    Build(at + Vector3{0.0f, 0.3f, 0.0f});
    for (int i = 0; i < 30; ++i)
        Move(Vector3::Zero);
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(Feet().y, at.y, 0.05f);
    // A capsule that starts overlapping a collider is pushed aside, so sideways drift while
    // standing still gives a blocked spawn away.
    EXPECT_LT(Vector3::Distance({Feet().x, 0, Feet().z}, {at.x, 0, at.z}), 0.05f)
        << "spawned inside something";

    const Vector3 water = world.drinkWater->GetTransform().Position();
    Vector3 toWater = water - at;
    toWater.y = 0.0f;
    EXPECT_GT(toWater.Magnitude(), 20.0f) << "not at the spawn";
    EXPECT_LT(toWater.Magnitude(), 30.0f);
    // A dot product of 0.95 allows about 18 degrees between the facing and the water.
    EXPECT_GT(Vector3::Dot(toWater.Normalized(), forward), 0.95f) << "the player starts facing the water";
    // Nothing in between: a clear line from the eyes to the top of the well.
    const PhysicsWorld& physics = engine.Subsystems().Get<PhysicsWorld>();
    // The line stops 1.5 units short of the water's centre, so the well itself doesn't count as an
    // obstacle.
    EXPECT_FALSE(
        physics.Linecast(at + Vector3{0, 1.7f, 0}, water + Vector3{0, 1.6f, 0} - toWater.Normalized() * 1.5f)
            .has_value());
}

// The crosshair's ray from a standing player's eyes, within its 3 m reach, finds each story object on the part the
// player sees: the well's water and the trough's, the fire's wood, the radio's dial from the room; the stone of
// the well under the water is only stone.
TEST_F(DesertWorldTest, StoryObjectsAnswerWhereTheyShow) {
    Build({0.0f, 1.0f, 0.0f});
    // DrinkWater is under level 1's props, which start switched off.
    world.GetLevel(1).props->SetActive(true);
    Step();
    struct Case {
        const char* object;
        const char* shown;
        Vector3 aimOffset; ///< from the shown part's position
        Vector3 standOffset; ///< where the player stands, from the shown part (horizontal)
        bool answers;
    };
    // The fourth case aims half a unit below the water and one unit towards the player, where the
    // well's wall is in the way; there the ray has to hit something other than DrinkWater.
    const Case cases[] = {
        {"Level1/Props/DrinkWater", "Level1/Props/DrinkWater/Water", {}, {0.0f, 0.0f, 2.2f}, true},
        {"Level1/Props/DrinkWater", "Level1/Props/DrinkWater/Water", {}, {-1.6f, 0.0f, 1.6f}, true},
        {"Level1/Props/DrinkWater", "Level1/Props/DrinkWater/TroughWater", {}, {0.0f, 0.0f, -1.6f}, true},
        {"Level1/Props/DrinkWater", "Level1/Props/DrinkWater/Water", {0.0f, -0.5f, 1.0f}, {0.0f, 0.0f, 2.6f}, false},
        {"Story/BoneFire", "Story/BoneFire/FirePoint", {}, {0.0f, 0.0f, 2.4f}, true},
        {"Story/Radio", "Story/Radio/Dial", {}, {0.0f, 0.0f, 1.4f}, true},
    };
    const PhysicsWorld& physics = engine.Subsystems().Get<PhysicsWorld>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + (c.answers ? "" : " (the wall)"));
        const Vector3 shown = engine.Find(c.shown)->GetTransform().Position();
        const Vector3 target = shown + c.aimOffset;
        Vector3 eye = shown + c.standOffset;
        // The radio stands on a table indoors, so the terrain's height would be the wrong floor;
        // 0.9 below the radio is used instead, which puts the eye 0.8 above it. The comparison
        // goes through std::string to compare text, not addresses.
        const float floor = c.shown == std::string("Story/Radio/Dial") ? DesertLayout::kRadioSpot.y - 0.9f
                                                                        : DesertTerrain::Height(eye.x, eye.z);
        eye.y = floor + 1.7f;
        const std::optional<RaycastHit> hit =
            physics.Raycast(eye, (target - eye).Normalized(), 3.0f, Layers::kDefaultRaycastMask);
        // A hit is required even where the object must not answer, so a ray into empty air can't
        // pass for the wall.
        ASSERT_TRUE(hit && hit->collider);
        EXPECT_EQ(&hit->collider->GetObject() == engine.Find(c.object), c.answers)
            << "hit " << hit->collider->GetObject().Name();
    }
}

TEST_F(DesertWorldTest, EverySpawnIsFreeStandingGround) {
    Build({0.0f, 1.0f, 0.0f});
    // All spawn positions are read before the loop below, as each of its passes rebuilds the
    // world.
    std::vector<Vector3> spawns;
    for (int n = 1; n <= 9; ++n)
        spawns.push_back(world.GetLevel(n).spawnPoint->GetTransform().Position());
    for (int n = 1; n <= 9; ++n) {
        const Vector3 at = spawns[n - 1];
        Build(at + Vector3{0.0f, 0.2f, 0.0f});
        for (int i = 0; i < 20; ++i)
            Move(Vector3::Zero);
        EXPECT_TRUE(cc->IsGrounded()) << "level " << n;
        // Measured in all three axes, so both a push to the side and a rest at the wrong height
        // show up.
        EXPECT_LT(Vector3::Distance(Feet(), at), 0.1f) << "level " << n;
    }
}

TEST_F(DesertWorldTest, BoundsWallsKeepThePlayerIn) {
    const float edge = DesertLayout::kHalfSize - DesertLayout::kBoundsInset;
    struct Case {
        Vector3 start;
        Vector3 direction;
    };
    const Case cases[] = {{{edge - 6.0f, 0, 10.0f}, Vector3::Right},
                          {{-edge + 6.0f, 0, -20.0f}, Vector3::Left},
                          {{30.0f, 0, edge - 6.0f}, Vector3::Forward},
                          {{-15.0f, 0, -edge + 6.0f}, Vector3::Back}};
    for (const Case& c : cases) {
        Build({c.start.x, DesertTerrain::Height(c.start.x, c.start.z) + 0.3f, c.start.z});
        // Six seconds at 6 units per second is about 36 units of walking for a wall 6 units away,
        // so the player presses against it for most of the time.
        for (int i = 0; i < 60 * 6; ++i)
            Move(c.direction * 6.0f);
        // The dot product turns each side into a distance outwards: x = -50 walking left gives 50,
        // so one pair of limits serves all four walls. The lower limit leaves room for the
        // capsule's radius, which holds its centre off the wall.
        const float reach = Vector3::Dot(Feet(), c.direction);
        EXPECT_LT(reach, edge) << "walked out through the bounds";
        EXPECT_GT(reach, edge - 1.0f) << "stopped short of the wall";
    }
}

TEST_F(DesertWorldTest, PlayerClimbsBothTowersToThePlatform) {
    Build({0.0f, 1.0f, 0.0f});
    // Copied, because each pass of the loop rebuilds `world`.
    const DesertWorld::Tower towers[] = {world.watchTower, world.whistleTower};
    for (const DesertWorld::Tower& tower : towers) {
        const Vector3 foot = tower.climbRoute.front();
        Build(foot + Vector3{0.0f, 0.2f, 0.0f});
        ASSERT_TRUE(WalkRoute(tower.climbRoute)) << tower.root->Name() << " stuck at " << Feet().ToString();
        for (int i = 0; i < 10; ++i)
            Move(Vector3::Zero);
        EXPECT_TRUE(cc->IsGrounded()) << tower.root->Name();
        // WalkRoute ignores height, so walking about underneath the platform could satisfy it;
        // this check shows the player really got up there.
        EXPECT_NEAR(Feet().y, tower.platformHeight, 0.05f) << tower.root->Name();
    }
}

TEST_F(DesertWorldTest, HutDoorwayOpensOnPlusX) {
    Build({0.0f, 1.0f, 0.0f});
    const PhysicsWorld& physics = engine.Subsystems().Get<PhysicsWorld>();
    // A point at 1.2 units height within the hut, shifted 0.3 along z; the same point serves the
    // open side and the three closed ones.
    const Vector3 inside = world.hut->GetTransform().Position() + Vector3{0.0f, 1.2f, 0.3f};
    EXPECT_FALSE(physics.Linecast(inside + Vector3{8.0f, 0, 0}, inside).has_value()) << "through the doorway";
    for (const Vector3& side : {Vector3::Left, Vector3::Forward, Vector3::Back})
        EXPECT_TRUE(physics.Linecast(inside + side * 8.0f, inside).has_value()) << side.ToString();
    ASSERT_NE(world.hutDoor.Get(), nullptr);
    EXPECT_EQ(world.hutDoor->Name(), "Door");
    // The door is a direct child of the hut, so it can be found and moved apart from the walls.
    EXPECT_EQ(world.hutDoor->GetTransform().Parent(), &world.hut->GetTransform());
}

TEST_F(DesertWorldTest, FromInsideTheHutTheScareIsInViewAlongPlusX) {
    Build({0.0f, 1.0f, 0.0f});
    const PhysicsWorld& physics = engine.Subsystems().Get<PhysicsWorld>();
    ASSERT_NE(world.decorAI.Get(), nullptr);
    // Climbs the whole parent chain: one ancestor called Props would make the decor come and go
    // with a single level.
    for (const Transform* t = &world.decorAI->GetTransform(); t; t = t->Parent())
        EXPECT_NE(t->GetObject().Name(), "Props") << "the decor stands in every level up to 5";
    const Vector3 eye = world.doorJumpScare->GetTransform().Position() + Vector3{0.0f, 1.7f, 0.0f};
    // The point looked at lies 1.6 below the decor's own position, where the hanging figure is.
    const Vector3 figure = world.decorAI->GetTransform().Position() + Vector3{0.0f, -1.6f, 0.0f};
    // Flattened so the angle measures the heading alone; the difference in height between eye and
    // figure would add to it.
    Vector3 flat = figure - eye;
    flat.y = 0.0f;
    EXPECT_LT(Vector3::Angle(flat, Vector3::Right), 5.0f);
    EXPECT_GT(Vector3::Distance(figure, eye), 7.0f) << "far enough to swing when the scare starts";
    EXPECT_FALSE(physics.Linecast(eye, figure).has_value()) << "nothing blocks the view through the doorway";
    const Vector3 piece = engine.Find("Level5/Props/DoorJumpScare/ScaryDecor")->GetTransform().Position();
    EXPECT_GT(piece.x, eye.x) << "the piece shows up on the doorway side";
}

TEST_F(DesertWorldTest, NavigationReachesTheHouseAndTheTowerTops) {
    Build({0.0f, 1.0f, 0.0f}, true);
    ASSERT_TRUE(baked);
    const NavMesh& nav = engine.Subsystems().Get<NavMesh>();
    ASSERT_TRUE(nav.HasMesh());
    // The start is set off from the camp's centre and serves all the paths below.
    const Vector3 camp = world.campCenter + Vector3{-2.0f, 0.0f, 4.0f};
    for (const Vector3& goal :
         {world.houseInterior, world.watchTower.climbRoute.back(), world.whistleTower.climbRoute.back()}) {
        const NavMeshPath path = nav.CalculatePath(camp, goal);
        // The corners are put into text beforehand so a failed path shows how far it got.
        std::string corners;
        for (const Vector3& c : path.corners)
            corners += c.ToString() + " ";
        ASSERT_EQ(path.status, NavMeshPathStatus::Complete) << goal.ToString() << " via " << corners;
        // A complete path may end at the nearest walkable spot, so its last corner is also held to
        // within 0.6 of the goal.
        EXPECT_LT(Vector3::Distance(path.corners.back(), goal), 0.6f) << goal.ToString();
    }
    // Nothing leads out past the bounds walls.
    const float beyond = DesertLayout::kHalfSize - 1.0f;
    EXPECT_NE(nav.CalculatePath(camp, {beyond, DesertTerrain::Height(beyond, 0.0f), 0.0f}).status,
              NavMeshPathStatus::Complete);
    // Into the back room means through both doorways, not through a wall.
    const NavMeshPath house = nav.CalculatePath(camp, world.houseInterior);
    const float straight = Vector3::Distance(camp, world.houseInterior);
    EXPECT_GT(house.Length(), straight + 0.5f);
}
