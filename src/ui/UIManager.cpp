/*
 * Turns input, level events and button presses into HUD state: panels, scope overlay, context
 * buttons and the crosshair prompt. The panels of the level stop time through the time scale, and
 * ResumeBtn and the buttons that change scene set it back to 1. Requests for the context buttons
 * are stored first and then combined with m_scoped, and RefreshPrompt builds its text from the
 * same flags. Awake has to settle m_registered before OnEnable, because only the registered
 * instance takes requests and listens to the session.
 */
#include "ui/UIManager.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioManager.h"
#include "core/AllScenes.h"
#include "core/PlayerSettings.h"
#include "core/SceneHandler.h"
#include "core/input/ActionBindings.h"
#include "core/input/ActionInput.h"
#include "core/input/InputBinding.h"
#include "level/HintManager.h"
#include "level/LevelSession.h"
#include "level/PlayClock.h"
#include "level/SubtitleManager.h"
#include "platform/input/CursorState.h"
#include "platform/input/Input.h"
#include "platform/input/PadFeedback.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CrosshairGUI.h"
#include "services/MonetizationManager.h"
#include "ui/EpilogueView.h"
#include "ui/MenuAnimations.h"
#include "ui/MenuClick.h"

namespace {
Engine& CurrentEngine() {
    return Engine::Current();
}

void SetTimeScale(float scale) {
    CurrentEngine().Time().SetTimeScale(scale);
}

void PauseAudio() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PauseAllSounds();
}

void CleanUpAudio() {
    if (AudioManager* audio = AudioManager::Instance()) audio->CleanUpNullSources();
}

void ChangeScene(AllScenes scene) {
    if (SceneHandler* handler = SceneHandler::Instance())
        handler->ChangeScene(scene, LevelSession::Of(CurrentEngine()).Level());
}

// The panels' advert requests; with the facade's switch off only the hint's rewarded advert shows.
void RequestPanelAds() {
    if (MonetizationManager* ads = MonetizationManager::Instance()) {
        ads->ShowMrec(false);
        ads->ShowInterstitial();
    }
}

// The bound control of `action` on the keyboard or the pad ("F", a pad button's name), then `what`.
std::string PromptPart(GameAction action, bool pad, const std::string& what) {
    // The first binding that fits the device wins: "F" and "Climb" give "F  Climb". With no
    // binding for that device the action's words stand alone.
    for (const InputBinding& control : CurrentEngine().Assets().Get<ActionBindings>().Of(action))
        if (pad ? control.IsPad() : control.IsKeyboard())
            return control.Shown(CurrentEngine().Assets().Get<PadFeedback>().style) + "  " + what;
    return what;
}

// ResumeBtn and NextBtn pass false, which leaves the banner as it is; RestartBtn and MainMenuBtn
// pass true and take it down as well.
void HideAds(bool banner) {
    MonetizationManager* ads = MonetizationManager::Instance();
    if (!ads) return;
    if (banner) ads->HideBanner();
    ads->HideMrec();
}
} // namespace

void UIManager::Awake() {
    CreateInstance(false);
    // On an extra instance this stays false, and OnEnable and OnDisable then return at once, so it
    // neither takes over the requests nor unregisters the first HUD.
    m_registered = !InstanceAlreadyExists();
}

void UIManager::Start() {
    if (InteractButton && InteractButton->ActiveSelf()) InteractButton->SetActive(false);
    if (WhistleButton && WhistleButton->ActiveSelf()) WhistleButton->SetActive(false);
    FreePointer();
}

void UIManager::Update() {
    ActionInput input = ActionInput::Of(CurrentEngine());
    // Desktop shortcut for the hint button, which a locked mouse pointer cannot reach.
    if (input.Down(GameAction::Hint) && !IsPanelOpen() && HintButton && HintButton->IsInteractable() &&
        HintButton->GetObject().ActiveInHierarchy())
        HintButton->Click();
    // Pause opens and closes the pause panel; cancel (back) closes it and the journal too.
    const bool pause = input.Down(GameAction::Pause);
    if (!pause && !input.Down(GameAction::Cancel)) return;
    // An open settings panel keeps the press to itself; otherwise one press would also resume play
    // underneath it.
    if (settingsPanels && settingsPanels->AnyPanelOpen()) return;
    // The topmost page goes first: with the journal over the pause panel, one press closes the
    // journal and the next resumes play. ActiveInHierarchy passes over a journal whose own flag is
    // set while its parent panel is hidden.
    if (JournalPanel && JournalPanel->ActiveInHierarchy()) {
        CloseJournal();
    } else if (PausePanel && PausePanel->ActiveSelf()) {
        ResumeBtn();
    } else if (pause && !IsPanelOpen()) {
        // Only the pause action gets here; cancel closes panels but does not open one.
        OpenPausePanel();
    }
}

void UIManager::LateUpdate() {
    // The sync runs first because it may call RefreshPrompt itself. That stores the current
    // device, so the comparison below then finds no change and the prompt is not built twice.
    SyncTouchControls();
    // A pad picked up, or the keyboard again: the prompt names that device's control.
    if (CurrentEngine().Subsystems().Get<Input>().LastDevice() != m_promptDevice) RefreshPrompt();
}

void UIManager::OnEnable() {
    if (!m_registered) return;
    HudRequests::Register(*this);
    InteractPrompt::Register(*this);
    LevelSession::Of(CurrentEngine()).Listen(*this);
}

void UIManager::OnDisable() {
    if (!m_registered) return;
    HudRequests::Unregister(*this);
    InteractPrompt::Unregister(*this);
    // The session is looked up with Find and tested for null, so the HUD can be disabled when
    // there is no session left to leave.
    if (LevelSession* session = CurrentEngine().Subsystems().Find<LevelSession>()) session->StopListening(*this);
    // Menus start without the on-screen controls.
    CurrentEngine().Assets().Get<TouchControls>().SetEnabled(false);
}

void UIManager::OnApplicationFocus(bool hasFocus) {
    // With a panel already up there is nothing to pause, and a second OpenPausePanel would
    // overwrite the saved state of the controls.
    if (hasFocus || IsPanelOpen()) return;
    OpenPausePanel();
}

// The journal and the settings are not tested, since they lie over the pause panel, which already
// counts. The epilogue is tested because it replaces the complete panel and must go on blocking
// pause.
bool UIManager::IsPanelOpen() const {
    for (const Ref<SceneObject>* panel : {&PausePanel, &LevelCompletePanel, &LevelFailPanel})
        if (*panel && (*panel)->ActiveSelf()) return true;
    return Epilogue && Epilogue->GetObject().ActiveSelf();
}

// Must not run while already paused: the canvas is off by then, so m_controlsBeforePause would
// become false and ResumeBtn would leave the controls off. For the same reason the state is read
// before SetMobileControls(false). Without a canvas the player counts as having control.
void UIManager::OpenPausePanel() {
    // Paused in the opening cut-scene, play goes on without the controls until it ends.
    m_controlsBeforePause = !MobileControls || MobileControls->Enabled();
    PauseAudio();
    SetTimeScale(0.0f);
    SetActive(PausePanel, true);
    SetMobileControls(false);
    FreePointer();
    PlayClick();
    SetCrosshairRay(false);
    RequestPanelAds();
    TracePanel("Pause", true);
}

void UIManager::OpenJournal() {
    PlayClick();
    SetActive(JournalPanel, true);
    TracePanel("Journal", true);
}

void UIManager::OpenSettings() {
    MenuAnimations* panels = settingsPanels.Get();
    // The same call opens and closes the settings, so it is made only while no panel is open; a
    // repeated press does nothing.
    if (!panels || panels->AnyPanelOpen()) return;
    panels->OpenCloseSettings();
    TracePanel("Settings", true);
}

void UIManager::CloseJournal() {
    if (!JournalPanel || !JournalPanel->ActiveSelf()) return;
    PlayClick();
    SetActive(JournalPanel, false);
    TracePanel("Journal", false);
}

void UIManager::ResumeBtn() {
    // Hiding the pause panel would leave the journal's own active flag set, and the next pause
    // would come up with the journal already showing.
    if (JournalPanel && JournalPanel->ActiveSelf()) SetActive(JournalPanel, false);
    PlayClick();
    SetTimeScale(1.0f);
    // Restores what was saved on pausing instead of switching on: a pause during the opening
    // cut-scene returns to it with controls and crosshair ray still off.
    SetMobileControls(m_controlsBeforePause);
    SetActive(PausePanel, false);
    FreePointer();
    SetCrosshairRay(m_controlsBeforePause);
    // A control rebound in the settings shows at once.
    RefreshPrompt();
    if (AudioManager* audio = AudioManager::Instance()) audio->ResumeAllSounds();
    HideAds(false);
    TracePanel("Pause", false);
}

void UIManager::OpenLevelComplete(float timer) {
    // Shows nothing itself; the panel comes up when the session calls Completed on its listener.
    LevelSession::Of(CurrentEngine()).Complete(timer);
}

void UIManager::Completed(const LevelOutcome& outcome) {
    SetCrosshairRay(false);
    PauseAudio();
    AudioClipSources* clips = AudioClipSources::Instance();
    // Played after PauseAudio, so that the pause of all sounds does not catch this one too.
    if (AudioManager* audio = AudioManager::Instance(); audio && clips)
        audio->PlaySfx(clips->LevelComplete, true, kClickVolume);
    SetTimeScale(0.0f);
    SetActive(LevelCompletePanel, true);
    SetMobileControls(false);
    FreePointer();
    TracePanel("LevelComplete", true);
    if (outcome.lastLevel) {
        DisableNextButton();
        OfferTheEnd();
    }
}

// Finds the button by position: the panel's child 0 is the row, and the row's child 1 is Next. A
// null at one step is passed on to the next, so a broken chain ends in the warning. Reordering
// these children in the scene makes the lookup miss the button or find another.
void UIManager::DisableNextButton() {
    SceneObject* panel = LevelCompletePanel.Get();
    Transform* row = panel ? panel->GetTransform().GetChild(0) : nullptr;
    Transform* next = row ? row->GetChild(1) : nullptr;
    Button* button = next ? next->GetObject().GetComponent<Button>() : nullptr;
    if (!button) {
        Log::Warning("HUD: the level-complete panel has no Next button where it should be");
        return;
    }
    if (Transform* label = next->GetChild(0))
        if (Text* text = label->GetObject().GetComponent<Text>()) text->SetColor(kDisabledColor);
    if (Image* image = next->GetObject().GetComponent<Image>()) image->SetColor(kDisabledColor);
    button->SetInteractable(false);
}

void UIManager::OfferTheEnd() {
    SetActive(TheEndButton, true);
}

void UIManager::TheEndBtn() {
    EpilogueView* epilogue = Epilogue.Get();
    if (!epilogue) return;
    PlayClick();
    // The epilogue is filled and shown before the complete panel is hidden, so IsPanelOpen stays
    // true throughout and pause cannot slip in between. Without a play clock, 0 seconds are
    // passed.
    epilogue->Show(playClock ? playClock->SecondsPlayed() : 0.0);
    epilogue->GetObject().SetActive(true);
    SetActive(LevelCompletePanel, false);
    TracePanel("Epilogue", true);
}

// Unlike OpenPausePanel, this saves no state of the controls: only ResumeBtn reads it, and that
// leads back from the pause panel.
void UIManager::OpenFailPanel() {
    SetCrosshairRay(false);
    PauseAudio();
    SetTimeScale(0.0f);
    SetActive(LevelFailPanel, true);
    SetMobileControls(false);
    FreePointer();
    RequestPanelAds();
    TracePanel("LevelFail", true);
}

void UIManager::NextBtn() {
    PlayClick();
    // Leave comes before SelectNext, so the session closes the level just played and not the one
    // chosen next. ChangeScene in turn reads the session's level and therefore has to follow
    // SelectNext.
    LevelSession::Of(CurrentEngine()).Leave();
    CleanUpAudio();
    SetTimeScale(1.0f);
    LevelSession::Of(CurrentEngine()).SelectNext();
    ChangeScene(AllScenes::GamePlay);
    HideAds(false);
}

void UIManager::RestartBtn() {
    PlayClick();
    LevelSession::Of(CurrentEngine()).Leave();
    CleanUpAudio();
    // Reset before the scene changes, because neither Awake nor Start of the next HUD touches the
    // time scale.
    SetTimeScale(1.0f);
    HideAds(true);
    // Set before ChangeScene, so the flag is already there when the handler starts the change.
    if (SceneHandler* handler = SceneHandler::Instance()) handler->FromGamePlay = true;
    ChangeScene(AllScenes::GamePlay);
}

void UIManager::MainMenuBtn() {
    PlayClick();
    LevelSession::Of(CurrentEngine()).Leave();
    SetTimeScale(1.0f);
    FreePointer();
    HideAds(true);
    ChangeScene(AllScenes::MainMenu);
}

void UIManager::OpenSniperScope(bool value) {
    SetActive(SniperScope, value);
    SetCrosshairRay(!value);
    // The scope view keeps only the rifle's fire and zoom buttons, and the subtitles and captions.
    m_scoped = value;
    SetActive(BasicControls, !value);
    SetActive(StaminaBar, !value);
    // Passing the stored requests back in applies the new m_scoped, which is why that is set
    // first. With interact asked for, scope up gives true && !true, hidden; the request stays
    // true, so scope down gives true && !false, shown.
    ActiveInteractButton(m_interactAsked);
    ActiveWhistleButton(m_whistleAsked);
    TracePanel("Scope", value);
}

void UIManager::ActiveSniperControls(bool value) {
    SetActive(SniperControls, value);
}

void UIManager::ActiveInteractButton(bool value) {
    m_interactAsked = value;
    SetActive(InteractButton, value && !m_scoped);
    RefreshPrompt();
}

void UIManager::NameInteraction(const char* action) {
    // Compares the characters, not the pointers, so the same name passed again costs no refresh.
    // `action` must not be null, as it is compared with and copied into a std::string.
    if (m_interactAction == action) return;
    m_interactAction = action;
    RefreshPrompt();
}

void UIManager::ActiveWhistleButton(bool value) {
    m_whistleAsked = value;
    SetActive(WhistleButton, value && !m_scoped);
    RefreshPrompt();
}

void UIManager::RefreshPrompt() {
    Text* prompt = InteractPromptText.Get();
    if (!prompt) return;
    Engine& engine = CurrentEngine();
    // The circles say it for touch; keys and pads get the bound control by the crosshair.
    const bool touch = engine.Assets().Get<TouchControls>().InUse();
    // Stored before the early return for unchanged text, so LateUpdate sees the change of device
    // as dealt with.
    m_promptDevice = engine.Subsystems().Get<Input>().LastDevice();
    const bool pad = m_promptDevice == InputDevice::Gamepad;
    std::string text;
    if (m_interactAsked && !m_scoped) text = PromptPart(GameAction::Interact, pad, m_interactAction);
    if (m_whistleAsked && !m_scoped)
        text += (text.empty() ? "" : "    ") + PromptPart(GameAction::Whistle, pad, kWhistlePrompt);
    const bool shown = !text.empty() && !touch;
    prompt->GetObject().SetActive(shown);
    // A hidden prompt is remembered as empty text. Hiding therefore emits one trace with an empty
    // string, and showing the same words again counts as a change and writes them anew.
    if (!shown) text.clear();
    if (text == m_promptShown) return;
    m_promptShown = text;
    prompt->SetText(text);
    engine.Trace().Emit("prompt", {{"text", text}});
}

void UIManager::ShowMobileControls(bool enabled) {
    if (Canvas* canvas = MobileControls.Get()) canvas->SetEnabled(enabled);
}

void UIManager::HintIsInteractable(bool value) {
    if (Button* button = HintButton.Get()) {
        button->SetInteractable(value);
        if (Transform* icon = button->GetTransform().GetChild(0))
            if (Image* image = icon->GetObject().GetComponent<Image>())
                image->SetColor(value ? kHintOnColor : kDisabledColor);
    }
    SetActive(hintAvailable, value);
}

void UIManager::ShowHint() {
    MonetizationManager* ads = MonetizationManager::Instance();
    // Without the advert facade the press gives no hint at all.
    if (!ads) return;
    // The facade keeps the callback past this scene; a HUD that is gone gives nothing.
    ads->ShowRewarded([self = Ref<UIManager>(this)] {
        if (UIManager* hud = self.Get()) hud->OnHintRewarded();
    });
}

void UIManager::OnHintRewarded() {
    if (HintManager* hints = HintManager::Instance()) hints->Show();
    if (SubtitleManager* lines = SubtitleManager::Instance())
        lines->Show(SubtitleManager::OnHintShow(), 2.0f, 0.5f, false);
}


void UIManager::PlayClick() {
    PlayMenuClick();
}

// Syncs the input layer at once, where ShowMobileControls leaves that to the next LateUpdate;
// panels need the touch controls off in the same call.
void UIManager::SetMobileControls(bool enabled) {
    if (Canvas* canvas = MobileControls.Get()) canvas->SetEnabled(enabled);
    SyncTouchControls();
}

void UIManager::SyncTouchControls() {
    Canvas* canvas = MobileControls.Get();
    if (!canvas) return;
    TouchControls& touch = CurrentEngine().Assets().Get<TouchControls>();
    const PlayerSettings::TouchMode mode = PlayerSettings::Of(CurrentEngine()).Touch();
    // Needs both the canvas component enabled and its object active, besides a touch mode other
    // than Off.
    const bool on = canvas->IsActiveAndEnabled() && mode != PlayerSettings::TouchMode::Off;
    if (touch.Enabled() != on) touch.SetEnabled(on);
    // On Auto the circles show only once the player touches the screen, and go again with a key, mouse or
    // pad.
    const bool touching = mode == PlayerSettings::TouchMode::On ||
                          (mode == PlayerSettings::TouchMode::Auto &&
                           CurrentEngine().Subsystems().Get<Input>().LastDevice() == InputDevice::Touch);
    // This runs every frame, so the return limits the refresh to real changes. SetInUse has to
    // come before RefreshPrompt, which reads InUse to decide whether the prompt is shown.
    if (touch.InUse() == touching) return;
    touch.SetInUse(touching);
    RefreshPrompt();
}

void UIManager::FreePointer() {
    CurrentEngine().Assets().Get<CursorState>().locked = false;
}

void UIManager::SetCrosshairRay(bool on) {
    if (CrosshairGUI* crosshair = CrosshairGUI::Instance()) crosshair->useRaycasting = on;
}

void UIManager::TracePanel(const char* name, bool open) {
    CurrentEngine().Trace().Emit("panel", {{"name", name}, {"open", open}});
}

void UIManager::SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}
