#pragma once

#include "level/LightData.h"
#include "platform/scene/Behaviour.h"

/// Switches the gameplay scene between its authored day and night looks at start-up.
class EnvironmentHandler : public Behaviour {
public:
    /// The current level is played by day. Process-wide; the level start sets it before this starts.
    static inline bool UseDayLight = true;

    LightData dayLight;
    LightData nightLight;

    /// Both lights off, then the setting of the time of day on.
    void Start() override;
    /// After the level manager (which starts first), which decides UseDayLight.
    int StartPriority() const override { return 10; }
};
