#pragma once

#include "level/StoryRoles.h"
#include "level/StoryServices.h"
#include "platform/scene/Ref.h"
#include "player/Interaction.h"

#include <vector>

class LevelEnds;
class SceneObject;

/// The rifle lying in the world, as its part in the level says. Hidden on a tower: at a random one of
/// `dynamicPos`, and finding it ends the level. Lying on the crate: at `defaultPos`, not to be taken. To be
/// taken: at `defaultPos`; taking it puts it in the player's hands. In hand: in the player's hands from the
/// start. Absent: not there.
class PickupSniper : public Interaction {
public:
    /// The hints, lines, fade, sounds and gameplay handler it works with; handed in when the scene is built.
    StoryServices story;
    /// What ends the level (the level session); handed in when the scene is built.
    LevelEnds* levelEnds = nullptr;
    /// Where the rifle lies on the crate (position and rotation); authored.
    Ref<SceneObject> defaultPos;
    /// The candidate hiding spots on the towers; authored.
    std::vector<Ref<SceneObject>> dynamicPos;
    /// Its part in the level being played; set when the scene is built.
    RifleRole role = RifleRole::Absent;

    PickupSniper() { CanInteract = true; }

    void Start() override;
    void OnInteract() override;
    const char* PromptText() const override { return "Take the rifle"; }

private:
    void MoveTo(const SceneObject* spot);
    void EquipSniper();
};
