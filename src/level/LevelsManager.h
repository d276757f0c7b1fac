#pragma once

#include "core/utils/SingletonX.h"
#include "level/StoryServices.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Tessk::FirstPerson {
class FirstPersonController;
}

class GameData;
class EnvironmentHandler;
class GameplayPostEffects;
class LevelData;
class LevelFinishTrigger;
class LevelSession;
class ParticleSystem;
class SceneObject;

/// Per-level set-up of the one gameplay scene: picks the record of the selected level, sets day or
/// night, the ambience, the post effects and the rifle, places the player and runs the level's
/// opening lines and wind. Lives with its scene.
class LevelsManager : public Ombrel::Utils::SingletonX<LevelsManager> {
public:
    /// The hints, lines, fade, sounds and gameplay handler it works with; handed in when the scene is built.
    StoryServices story;
    /// The shared game data record; not owned.
    GameData* GData;
    /// The player's controller; authored.
    Ref<Tessk::FirstPerson::FirstPersonController> firstPerson;
    /// The post-effect switcher; authored.
    Ref<GameplayPostEffects> PostEffects;
    /// The day and night looks, switched to the level's time of day at the end of the set-up; authored.
    Ref<EnvironmentHandler> environment;
    /// The last level's finish point; the creature's death starts its finish routine through it. Authored.
    Ref<LevelFinishTrigger> finishTrigger;
    /// The wind effect (daytime levels); authored.
    Ref<ParticleSystem> windFX;
    /// The level records, index = level number - 1; authored.
    std::vector<Ref<LevelData>> Gamelevels;
    /// The record of the level being played, chosen at creation; empty for a level without a record.
    Ref<LevelData> CurrentLevelData;

    LevelsManager();

    /// Puts `player` on the spawn point (when set), activates it, then OnPlayerActivate.
    void SetPlayerPos(SceneObject& player);
    /// Opening subtitle lines of the current level, then the wind in levels 1 to 4.
    void OnPlayerActivate();
    /// Parents the wind effect to the player (local pose zero), activates and plays it.
    void BlowWind();
    /// Activates the current level's props, when set.
    void ActiveProps();
    /// Sets the active state of the current level's cut-scene object, when set.
    void SetActiveTimelineObj(bool setActive = true);
    /// Deactivates every level's props, then every level's cut-scene object (each only when set).
    void DisableProps();
    /// The selected level is the highest unlocked one: finishing it unlocks the next (the level session's rule).
    bool NewLevelUnlocked() const;
    /// No level follows the selected one (the level session's rule).
    bool IsLastLevel() const;

    void Awake() override;
    /// The level set-up: wind off, rifle controls off, the level's ambience, post effects, sensitivity,
    /// rifle and time of day. Before the gameplay handler's start, which may blow the wind at once: its
    /// object is the scene's first, so it starts first.
    void Start() override;

private:
    LevelSession& Session() const;
    void ResetAll();
    void SetLevelSettings();
    void EquipSniper();
};
