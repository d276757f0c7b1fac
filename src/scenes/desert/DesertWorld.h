#pragma once

#include "level/LevelTable.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

#include <array>
#include <memory>
#include <vector>

class PhysicsMaterial;
class Scene;
class SceneBuildSteps;
class SceneObject;

/// The anchors of the playable desert that level flow, story objects and creatures hook onto.
/// Everything is owned by the scene; the refs go null with it.
struct DesertWorld {
    /// One story level's objects: "Level{N}" with "SpawnPoint" and the inactive "Props".
    struct Level {
        Ref<SceneObject> root;
        /// Position: the player's feet on the ground; forward: the way the player faces at the start.
        Ref<SceneObject> spawnPoint;
        /// Inactive until the level manager switches on the selected level; story objects live under it.
        Ref<SceneObject> props;
    };
    /// A stone tower with an outside staircase up to a walled top platform.
    struct Tower {
        Ref<SceneObject> root;
        /// World points from the foot of the stairs, along both flights, onto the middle of the platform.
        std::vector<Vector3> climbRoute;
        /// World height of the platform floor.
        float platformHeight = 0.0f;
    };

    /// "Desert": terrain, bounds, buildings, rocks and cacti (always active).
    Ref<SceneObject> root;
    /// levels[0] is "Level1".
    std::array<Level, LevelTable::kLevels> levels;

    Ref<SceneObject> mudHouse;
    /// A point on the floor of the house's back room, by the radio table.
    Vector3 houseInterior;
    Tower watchTower;
    /// The tower whose top holds the whistle.
    Tower whistleTower;
    Ref<SceneObject> hut;
    /// "Door" under the hut: a hinge at the doorway's edge; turning its local yaw swings the door open.
    Ref<SceneObject> hutDoor;
    Vector3 campCenter;

    /// "Story": the story objects that stand in every level and decide for themselves what they do in it.
    Ref<SceneObject> story;

    // Story anchors on the interaction layer with a box collider: the shared ones under "Story", those of
    // one level only under that level's Props.
    Ref<SceneObject> radio;          ///< "Story/Radio": the radio set on the back-room table
    Ref<SceneObject> boneFire;       ///< "Story/BoneFire": the fire ring, spit, child "DeadBird" (inactive), "FirePoint"
    Ref<SceneObject> drinkWater;     ///< "Level1/Props/DrinkWater"; its child "Water" is the surface.
    Ref<SceneObject> doorJumpScare;  ///< "Level5/Props/DoorJumpScare": trigger; child "ScaryDecor" inactive
    Ref<SceneObject> whistleTrigger; ///< "Level6/Props/WhistleTrigger": trigger on the tower top
    Ref<SceneObject> levelFinishTrigger; ///< "Level9/Props/LevelFinishTrigger": trigger at the finish point
    // The creatures, under their levels' props, with their behaviours (EnemyPrefab, WickmawPrefab,
    // DummyLampPrefab).
    Ref<SceneObject> dummyLamp; ///< "Level7/Props/DummyLamp"
    Ref<SceneObject> enemy;   ///< "Level8/Props/Enemy", walking the children of "Level8/Props/EnemyWaypoints"
    Ref<SceneObject> wickmaw; ///< "Level9/Props/Wickmaw", walking "Level9/Props/WickmawWaypoints"
    /// "Desert/DeadTree/DecorAI": the hut's moving decor, outside the level props (in levels 1 to 5).
    Ref<SceneObject> decorAI;

    /// Surfaces shared by the colliders, for footsteps to compare by pointer ("Sand", "Wood", "Stone").
    std::shared_ptr<PhysicsMaterial> sand, wood, stone;

    /// Level `number` in 1..LevelTable::kLevels; out of range gives level 1.
    const Level& GetLevel(int number) const;
};

/// Builds the playable desert into `scene` and returns its anchors. Does not bake navigation: call
/// NavMesh::BakeScene once the rest of the scene's static geometry is placed.
DesertWorld BuildDesertWorld(Scene& scene);
/// The same, a part a step: queues the parts on `steps`, each filling in its anchors of `world`
/// (both must outlive the steps).
void QueueDesertWorld(Scene& scene, SceneBuildSteps& steps, DesertWorld& world);
