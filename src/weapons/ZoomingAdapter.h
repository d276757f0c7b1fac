#pragma once

#include "platform/scene/Behaviour.h"
#include "weapons/SniperZooming.h"

/// Swaps its scope values into the SniperController on the same object where the level wants the wider
/// scope; elsewhere it does nothing.
class ZoomingAdapter : public Behaviour {
public:
    /// The wider scope's values; authored.
    SniperZooming newSettings;
    /// Its part in the level being played; set when the scene is built.
    bool inUse = false;

    void Start() override;
};
