#pragma once

#include "player/Interaction.h"

/// The shot bird lying in the desert; interacting puts it in the player's hand for the bonfire.
class PickupBird : public Interaction {
public:
    PickupBird() { CanInteract = true; }

    /// Nothing while a dead bird is already in hand.
    void OnInteract() override;
    const char* PromptText() const override { return "Pick up"; }
};
