#pragma once

#include "core/utils/SingletonX.h"
#include "level/HudRequests.h"
#include "level/LevelListener.h"
#include "platform/input/InputDevice.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "player/InteractPrompt.h"

#include <string>

class Button;
class Canvas;
class EpilogueView;
class MenuAnimations;
class PlayClock;
class SceneObject;
class Text;

/// The gameplay HUD: the touch-controls canvas, the pause, level-complete and level-fail panels, the
/// rifle's controls and scope, and the interact, whistle and hint buttons. While a panel is up game time
/// stands still (time scale 0), game audio is paused, the crosshair ray and the touch controls are off and
/// the pointer is free. Lives with its scene; while enabled it answers the level's and the crosshair's
/// HUD requests and shows the level session's complete and fail panels.
class UIManager : public Ombrel::Utils::SingletonX<UIManager>,
                  public HudRequests,
                  public InteractPrompt,
                  public LevelListener {
public:
    /// Canvas of the on-screen touch controls; while it is off the touch-controls input layer is off too.
    Ref<Canvas> MobileControls;
    Ref<SceneObject> PausePanel;
    /// The journal page over the pause panel (a child of it); may be empty.
    Ref<SceneObject> JournalPanel;
    /// Its first child's second child is the Next button, whose first child carries the label text.
    Ref<SceneObject> LevelCompletePanel;
    Ref<SceneObject> LevelFailPanel;
    /// The complete panel's "The End" button, shown after the last level only; may be empty.
    Ref<SceneObject> TheEndButton;
    /// The page after the last level (its view on the same object); may be empty.
    Ref<EpilogueView> Epilogue;
    /// The pause panel's Settings: the menu's settings panel over it; may be empty.
    Ref<MenuAnimations> settingsPanels;
    /// Counts the time played in this level, for the epilogue's total; may be empty. The level session
    /// stores it when the player leaves.
    Ref<PlayClock> playClock;
    /// The move controls, hidden while the scope is up; may be empty.
    Ref<SceneObject> BasicControls;
    /// The rifle's fire and zoom buttons; may be empty.
    Ref<SceneObject> SniperControls;
    Ref<SceneObject> SniperScope;
    /// The context button for interacting with the aimed-at object (its touch button drives the interact
    /// action); may be empty.
    Ref<SceneObject> InteractButton;
    /// The interact prompt by the crosshair for keyboard, mouse and pad play ("F  Interact"); may be empty.
    Ref<Text> InteractPromptText;
    /// The context button for the whistle (its touch button drives the whistle action); may be empty.
    Ref<SceneObject> WhistleButton;
    /// The hint button; its first child carries the image tinted by hint availability.
    Ref<Button> HintButton;
    /// Marker shown while a hint is available; may be empty.
    Ref<SceneObject> hintAvailable;
    /// The stamina bar, hidden while the scope is up; may be empty.
    Ref<SceneObject> StaminaBar;

    /// Pause: audio paused, time scale 0, pause panel up, touch controls off, crosshair ray off.
    void OpenPausePanel();
    /// Back to play from the pause panel.
    void ResumeBtn();
    /// The journal page over the pause panel, and back to the panel's buttons.
    void OpenJournal();
    void CloseJournal();
    /// The settings panel over the pause panel; closing it saves, as in the menu.
    void OpenSettings();
    /// The next level (in memory only) and the gameplay scene reloaded.
    void NextBtn();
    /// The same level again: FromGamePlay set and the gameplay scene reloaded.
    void RestartBtn();
    /// Back to the main menu.
    void MainMenuBtn();
    /// The level complete at once (`timer` <= 0) or after `timer` seconds of game time, through the level
    /// session, which decides the unlock and saves.
    void OpenLevelComplete(float timer);
    /// After the last level: the epilogue instead of the complete panel, game time still stopped.
    void TheEndBtn();
    /// The level-failed panel.
    void OpenFailPanel();
    /// The level-complete panel (its Next button disabled after the last level).
    void Completed(const LevelOutcome& outcome) override;
    void Failed() override { OpenFailPanel(); }
    /// Scope overlay on or off; the crosshair ray, the move controls, the stamina bar and the interact and
    /// whistle buttons the other way (those two as last asked for once the scope is down).
    void OpenSniperScope(bool value) override;
    void ActiveSniperControls(bool value) override;
    /// Shows or hides the interact button (kept hidden while the scope is up); nothing without one.
    void ActiveInteractButton(bool value) override;
    /// The action the prompt names after the bound control ("Drink").
    void NameInteraction(const char* action) override;
    void ActiveWhistleButton(bool value) override;
    /// Hint button pressable or not, its icon yellow or red, the availability marker shown or hidden.
    /// A missing button, icon or marker is skipped.
    void HintIsInteractable(bool value) override;
    /// The MobileControls canvas on or off; the touch-controls input layer follows at LateUpdate.
    void ShowMobileControls(bool enabled) override;
    /// The hint button's press: a rewarded advert, and the hint (OnHintRewarded) only once it was watched to
    /// the end.
    void ShowHint();
    /// What a watched rewarded ad gives: the hint shown, then "Follow the indicator!".
    void OnHintRewarded();

    /// A panel (pause, complete, fail, the epilogue) is up.
    bool IsPanelOpen() const;

    void Awake() override;
    void Start() override;
    /// Escape pauses during play, closes the journal, and resumes from the pause panel (desktop); the
    /// settings panel takes it while open.
    void Update() override;
    /// Keeps the touch-controls input layer in step with the MobileControls canvas, and in use only while
    /// touch is the device the player used last (the circles hide during keyboard, mouse or pad play).
    void LateUpdate() override;
    /// Answers the HUD requests and listens to the level session from now on (the registered instance only).
    void OnEnable() override;
    void OnDisable() override;
    /// Losing focus during play opens the pause panel.
    void OnApplicationFocus(bool hasFocus) override;

    static constexpr Color kHintOnColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr Color kDisabledColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr float kClickVolume = 0.25f;
    static constexpr const char* kWhistlePrompt = "Blow the whistle";

private:
    /// The crosshair prompt for the device in use, unless touch is in use: the bound interact control and the
    /// selected object's action while the interact button is up, and the bound whistle control while the
    /// whistle button is ("F  Climb    E  Blow the whistle").
    void RefreshPrompt();
    void DisableNextButton();
    /// The last level's panel: "The End" offered.
    void OfferTheEnd();
    void PlayClick();
    void SetMobileControls(bool enabled);
    void SyncTouchControls();
    void FreePointer();
    void SetCrosshairRay(bool on);
    void TracePanel(const char* name, bool open);
    static void SetActive(const Ref<SceneObject>& object, bool active);

    bool m_registered = false;
    // The scope hides the context buttons; they come back as last asked for when it goes down.
    bool m_scoped = false;
    bool m_interactAsked = false;
    bool m_whistleAsked = false;
    std::string m_interactAction = "Interact";
    std::string m_promptShown;
    InputDevice m_promptDevice = InputDevice::None;
    /// The player had control when the pause panel opened (not in the opening cut-scene).
    bool m_controlsBeforePause = true;
};
