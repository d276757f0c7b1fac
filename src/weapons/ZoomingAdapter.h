#pragma once

#include "platform/scene/Behaviour.h"
#include "weapons/SniperZooming.h"

/// Swaps level 7's scope values into the SniperController on the same object; elsewhere it does nothing.
class ZoomingAdapter : public Behaviour {
public:
    /// The scope values for level 7; authored.
    SniperZooming newSettings;

    void Start() override;

    static constexpr int kLevel = 7;
};
