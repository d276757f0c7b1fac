#pragma once

#include "platform/scene/Behaviour.h"

#include <string>

/// Ties a HUD object to an on-screen control of the touch-controls input layer (the engine's
/// TouchControls asset): the control is shown while the object is active and hidden while it is not.
class TouchControlLink : public Behaviour {
public:
    enum class Control { Button, Stick };

    Control control = Control::Button;
    /// The touch button's name when `control` is Button.
    std::string buttonName;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool visible);
};
