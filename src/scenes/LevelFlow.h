#pragma once

#include "level/LevelTable.h"

#include <array>

class LevelsManager;
class Scene;
class SceneObject;

/// Wires the level flow into a built gameplay scene: the HUD (HudPrefab), the hint and gameplay managers,
/// the level manager `levels` (made first, by AddLevelsManager), a LevelData on each level root (its inactive "Props" child, and its "SpawnPoint" child at the
/// player's feet, under which a "PlayerBody" point at the capsule centre is what the player takes), the wind
/// effect, the cut-scene camera with the opening flight over the desert (in the levels whose row has it) and
/// its skip button, and the story objects: the water on any level's "Props/DrinkWater", the whistle on any level's
/// "Props/WhistleTrigger" (its roar source far out in the dunes), the finish point on any level's
/// "Props/LevelFinishTrigger" (held by the level manager), the creatures of any level's props ("Enemy",
/// "Wickmaw", "DummyLamp": linked to the player, their clips set in the level played), and under `story`,
/// which stands in every level, the "Radio" and the "BoneFire" (its flames, embers, smoke and light at its
/// "FirePoint", the roasting bird its "DeadBird" child). `player` is the player's object (tag "Player"); its children
/// hold its camera and item holder, and its stamina gets the HUD's bar. Missing level roots or children are skipped.
void AuthorLevelFlow(Scene& scene, LevelsManager& levels, SceneObject& player,
                     const std::array<SceneObject*, LevelTable::kLevels>& levelRoots, SceneObject* story = nullptr);

/// The level manager's object, made before anything else in the gameplay scene: behaviours start in the
/// order they were made, and the level set-up comes first.
LevelsManager& AddLevelsManager(Scene& scene);

/// Length of the opening flight, seconds.
inline constexpr float kLevel1CutSceneSeconds = 7.0f;
