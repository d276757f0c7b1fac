#pragma once

#include "core/Registered.h"

/// What level code asks of the HUD, which lives in a higher folder: the HUD implements these and
/// registers itself while enabled; without one, Current() is nullptr.
class HudRequests : public Registered<HudRequests> {
public:
    static constexpr const char* kMissing = "Levels: no HUD is registered; HUD requests are dropped";

    /// Hint button pressable or not, with its icon and availability marker.
    virtual void HintIsInteractable(bool value) = 0;
    /// The rifle's scope overlay up or down (the crosshair's ray and the move controls the other way).
    virtual void OpenSniperScope(bool value) = 0;
    /// The rifle's fire and zoom buttons shown or hidden.
    virtual void ActiveSniperControls(bool value) = 0;
    /// The whistle button shown or hidden.
    virtual void ActiveWhistleButton(bool value) = 0;
    /// The on-screen touch-controls canvas on or off.
    virtual void ShowMobileControls(bool enabled) = 0;

protected:
    ~HudRequests() = default;
};
