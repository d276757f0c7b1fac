#pragma once

#include "level/StoryServices.h"
#include "player/Interaction.h"

/// The shot bird lying in the desert; interacting puts it in the player's hand for the bonfire.
class PickupBird : public Interaction {
public:
    PickupBird() { CanInteract = true; }

    /// The hints, lines and hands; given by the flock that shows this bird.
    StoryServices story;

    /// Nothing while a dead bird is already in hand.
    void OnInteract() override;
    const char* PromptText() const override { return "Pick up"; }
};
