#pragma once

#include "platform/scene/Ref.h"
#include "player/Interaction.h"

#include <vector>

class SceneObject;

/// The rifle lying in the world where a level has it to be found. Level 3: at a random one of
/// `dynamicPos`, and finding it ends the level. Levels 5 and 6: at `defaultPos`, not to be taken. Level 7:
/// at `defaultPos`; taking it puts it in the player's hands. Level 8: in the player's hands from the start.
/// Other levels: not there.
class PickupSniper : public Interaction {
public:
    /// Where the rifle lies in levels 5 to 7 (position and rotation); authored.
    Ref<SceneObject> defaultPos;
    /// The candidate spots of level 3; authored.
    std::vector<Ref<SceneObject>> dynamicPos;

    PickupSniper() { CanInteract = true; }

    void Start() override;
    void OnInteract() override;
    const char* PromptText() const override { return "Take the rifle"; }

private:
    void MoveTo(const SceneObject* spot);
    static void EquipSniper();
};
