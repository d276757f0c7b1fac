/*
 * Toggles the menu's two panels, from their buttons or the cancel action, and saves when the
 * settings panel closes. Update goes through the same toggle methods, so closing by key also
 * clicks and saves.
 */
#include "ui/MenuAnimations.h"

#include "core/PersistentDataManager.h"
#include "core/PlayerSettings.h"
#include "core/input/ActionInput.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsSystem.h"
#include "platform/ui/PanelTween.h"
#include "ui/KeyBindingCapture.h"
#include "ui/MenuClick.h"

void MenuAnimations::OpenCloseMessage() {
    if (PanelTween* panel = msgTween.Get()) panel->Toggle();
    PlayMenuClick();
}

void MenuAnimations::OpenCloseSettings() {
    PanelTween* panel = settingsTween.Get();
    if (panel) panel->Toggle();
    PlayMenuClick();
    // Read after Toggle, so it gives the new state: opening returns here and only closing goes on
    // to save.
    if (!panel || panel->IsOpen()) return;
    Engine& engine = Engine::Current();
    PlayerSettings::Of(engine).Save(SettingsSystem::Of(engine).Store());
    if (PersistentDataManager* data = PersistentDataManager::Instance()) data->SaveData();
}

bool MenuAnimations::AnyPanelOpen() const {
    return IsOpen(settingsTween) || IsOpen(msgTween);
}

bool MenuAnimations::IsOpen(const Ref<PanelTween>& panel) {
    return panel && panel->IsOpen();
}

void MenuAnimations::Update() {
    if (!ActionInput::Of(Engine::Current()).Down(GameAction::Cancel)) return;
    if (KeyBindingCapture* keys = keyCapture.Get(); keys && keys->IsBusy()) return;
    // One press closes at most one panel; with both open, the message panel needs a second press.
    if (IsOpen(settingsTween)) {
        OpenCloseSettings();
    } else if (IsOpen(msgTween)) {
        OpenCloseMessage();
    }
}
