#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class KeyBindingCapture;
class PanelTween;

/// Opens and closes the main menu's message and settings panels, and saves GameData and the player's
/// settings whenever the settings panel closes (the only save the menu makes).
class MenuAnimations : public Behaviour {
public:
    Ref<PanelTween> msgTween;
    Ref<PanelTween> settingsTween;
    /// The controls screen, which takes Escape while it waits for a key; may be empty.
    Ref<KeyBindingCapture> keyCapture;

    /// Toggles the message panel; click sound.
    void OpenCloseMessage();
    /// Toggles the settings panel; click sound; saves GameData when the panel is now closed.
    void OpenCloseSettings();
    /// The settings or the message panel is open.
    bool AnyPanelOpen() const;

    /// The cancel action (Escape, the pad's east button) closes the open panel, the settings panel first, unless the controls screen
    /// is waiting for a key.
    void Update() override;

private:
    static bool IsOpen(const Ref<PanelTween>& panel);
};
