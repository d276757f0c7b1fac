#pragma once

#include "level/StoryServices.h"
#include "platform/scene/Ref.h"
#include "player/Interaction.h"

class LevelEnds;
class SceneObject;

/// The water to drink: shown and interactable only in a level whose part for it is `drinkable`, where it
/// registers the water hint; drinking it completes the level.
class DrinkWater : public Interaction {
public:
    /// The hints, lines, fade, sounds and gameplay handler it works with; handed in when the scene is built.
    StoryServices story;
    /// What ends the level (the level session); handed in when the scene is built.
    LevelEnds* levelEnds = nullptr;
    /// The visible water; authored.
    Ref<SceneObject> waterObj;
    /// Its part in the level being played; set when the scene is built.
    bool drinkable = false;

    /// Decides whether the water takes part in the current level; may be called again.
    void Start() override;
    /// No more drinking; the level-complete panel opens at once.
    void OnInteract() override;
    const char* PromptText() const override { return "Drink"; }
};
