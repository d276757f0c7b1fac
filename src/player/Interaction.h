#pragma once

#include "platform/scene/Behaviour.h"

/// Base of everything the player can interact with by looking at it and pressing interact.
class Interaction : public Behaviour {
public:
    /// The object reacts to the crosshair only while true.
    bool CanInteract = false;

    virtual void OnInteract() = 0;
    /// What the interact prompt says the interaction does, after the bound control ("F  Drink").
    virtual const char* PromptText() const { return "Interact"; }
    virtual void OnRaycastEnter() {}
    virtual void OnRaycastExit() {}
};
