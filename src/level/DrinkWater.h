#pragma once

#include "platform/scene/Ref.h"
#include "player/Interaction.h"

class SceneObject;

/// Level 1's water: shown and interactable only in level 1, where it registers the water hint; drinking
/// it completes the level.
class DrinkWater : public Interaction {
public:
    /// The visible water; authored.
    Ref<SceneObject> waterObj;

    /// Decides whether the water takes part in the current level; may be called again.
    void Start() override;
    /// No more drinking; the level-complete panel opens at once.
    void OnInteract() override;
    const char* PromptText() const override { return "Drink"; }
};
