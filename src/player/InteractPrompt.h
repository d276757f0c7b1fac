#pragma once

#include "core/Registered.h"

/// The interact button the crosshair offers over an interactable; the HUD, in a higher folder,
/// implements it and registers itself while enabled; without one, Current() is nullptr.
class InteractPrompt : public Registered<InteractPrompt> {
public:
    static constexpr const char* kMissing =
        "Crosshair: no HUD is registered; the interact button stays as it is";

    /// Shows or hides the interact button.
    virtual void ActiveInteractButton(bool value) = 0;
    /// What the prompt by the crosshair says the selected interaction does ("Drink").
    virtual void NameInteraction(const char* action) = 0;

protected:
    ~InteractPrompt() = default;
};
