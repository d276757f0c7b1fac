#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class PanelTween;

/// Opens and closes the main menu's message and settings panels, and saves GameData whenever the settings
/// panel closes (the only save the menu makes).
class MenuAnimations : public Behaviour {
public:
    Ref<PanelTween> msgTween;
    Ref<PanelTween> settingsTween;

    /// Toggles the message panel; click sound.
    void OpenCloseMessage();
    /// Toggles the settings panel; click sound; saves GameData when the panel is now closed.
    void OpenCloseSettings();
    /// The settings or the message panel is open.
    bool AnyPanelOpen() const;

    /// The pause action (Escape) closes the open panel, the settings panel first.
    void Update() override;

private:
    static bool IsOpen(const Ref<PanelTween>& panel);
};
