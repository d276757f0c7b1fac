#pragma once

#include "level/LightData.h"
#include "platform/scene/Behaviour.h"

/// Switches the gameplay scene between its authored day and night looks; the level set-up tells it which.
class EnvironmentHandler : public Behaviour {
public:
    LightData dayLight;
    LightData nightLight;

    /// Both lights off, then the look of the time of day on.
    void Apply(bool day);
};
