#include "ui/UIManager.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioManager.h"
#include "core/AllScenes.h"
#include "core/GameData.h"
#include "core/PersistentDataManager.h"
#include "core/PlayerSettings.h"
#include "core/SceneHandler.h"
#include "core/input/ActionBindings.h"
#include "core/input/ActionInput.h"
#include "core/input/InputBinding.h"
#include "level/HintManager.h"
#include "level/LevelsManager.h"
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
#include "services/InAppReview.h"
#include "services/MonetizationManager.h"
#include "ui/MenuClick.h"

namespace {
Engine& CurrentEngine() {
    return Engine::Current();
}

GameData& Data() {
    return CurrentEngine().Assets().Get<GameData>();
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
    if (SceneHandler* handler = SceneHandler::Instance()) handler->ChangeScene(scene);
}

// The panels' advert requests; with the facade's switch off only the hint's rewarded advert shows.
void RequestPanelAds() {
    if (MonetizationManager* ads = MonetizationManager::Instance()) {
        ads->ShowMrec(false);
        ads->ShowInterstitial();
    }
}

void HideAds(bool banner) {
    MonetizationManager* ads = MonetizationManager::Instance();
    if (!ads) return;
    if (banner) ads->HideBanner();
    ads->HideMrec();
}
} // namespace

void UIManager::Awake() {
    CreateInstance(false);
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
    if (JournalPanel && JournalPanel->ActiveInHierarchy()) {
        CloseJournal();
    } else if (PausePanel && PausePanel->ActiveSelf()) {
        ResumeBtn();
    } else if (pause && !IsPanelOpen()) {
        OpenPausePanel();
    }
}

void UIManager::LateUpdate() {
    SyncTouchControls();
}

void UIManager::OnEnable() {
    if (!m_registered) return;
    HudRequests::Register(*this);
    InteractPrompt::Register(*this);
}

void UIManager::OnDisable() {
    if (!m_registered) return;
    HudRequests::Unregister(*this);
    InteractPrompt::Unregister(*this);
    // Menus start without the on-screen controls.
    CurrentEngine().Assets().Get<TouchControls>().SetEnabled(false);
}

void UIManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || IsPanelOpen()) return;
    OpenPausePanel();
}

bool UIManager::IsPanelOpen() const {
    for (const Ref<SceneObject>* panel : {&PausePanel, &LevelCompletePanel, &LevelFailPanel})
        if (*panel && (*panel)->ActiveSelf()) return true;
    return false;
}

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

void UIManager::CloseJournal() {
    if (!JournalPanel || !JournalPanel->ActiveSelf()) return;
    PlayClick();
    SetActive(JournalPanel, false);
    TracePanel("Journal", false);
}

void UIManager::ResumeBtn() {
    if (JournalPanel && JournalPanel->ActiveSelf()) SetActive(JournalPanel, false);
    PlayClick();
    SetTimeScale(1.0f);
    SetMobileControls(m_controlsBeforePause);
    SetActive(PausePanel, false);
    FreePointer();
    SetCrosshairRay(m_controlsBeforePause);
    if (AudioManager* audio = AudioManager::Instance()) audio->ResumeAllSounds();
    HideAds(false);
    TracePanel("Pause", false);
}

void UIManager::OpenLevelComplete(float timer) {
    if (timer > 0.0f) {
        Invoke([this] { CompleteLevel(); }, timer);
    } else {
        CompleteLevel();
    }
}

void UIManager::CompleteLevel() {
    SetCrosshairRay(false);
    PauseAudio();
    AudioClipSources* clips = AudioClipSources::Instance();
    if (AudioManager* audio = AudioManager::Instance(); audio && clips)
        audio->PlaySfx(clips->LevelComplete, true, kClickVolume);
    SetTimeScale(0.0f);
    SetActive(LevelCompletePanel, true);
    SetMobileControls(false);
    FreePointer();
    TracePanel("LevelComplete", true);

    GameData& data = Data();
    CurrentEngine().Trace().Emit("level_complete", {{"number", data.SelectedLevel}});
    if (LevelsManager* levels = LevelsManager::Instance(); levels && levels->IsLastLevel()) {
        DisableNextButton();
    } else if (levels && levels->NewLevelUnlocked()) {
        data.LevelsUnlocked = data.SelectedLevel + 1;
        CurrentEngine().Trace().Emit("unlock", {{"levels", data.LevelsUnlocked}});
        if (PersistentDataManager* store = PersistentDataManager::Instance()) store->SaveData();
    }
    if (data.SelectedLevel == 4 || data.SelectedLevel == 9) {
        if (InAppReview* review = InAppReview::Instance()) review->Show(false);
    } else {
        RequestPanelAds();
    }
}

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
    CleanUpAudio();
    SetTimeScale(1.0f);
    Data().SelectedLevel += 1;
    ChangeScene(AllScenes::GamePlay);
    HideAds(false);
}

void UIManager::RestartBtn() {
    PlayClick();
    CleanUpAudio();
    SetTimeScale(1.0f);
    HideAds(true);
    if (SceneHandler* handler = SceneHandler::Instance()) handler->FromGamePlay = true;
    ChangeScene(AllScenes::GamePlay);
}

void UIManager::MainMenuBtn() {
    PlayClick();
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
    ShowInteractPrompt(value && !m_scoped);
}

void UIManager::ShowInteractPrompt(bool value) {
    Text* prompt = InteractPromptText.Get();
    if (!prompt) return;
    Engine& engine = CurrentEngine();
    // The circle says it for touch; keys and pads get the bound control by the crosshair.
    const bool touch = engine.Assets().Get<TouchControls>().InUse();
    prompt->GetObject().SetActive(value && !touch);
    if (!value || touch) return;
    const bool pad = engine.Subsystems().Get<Input>().LastDevice() == InputDevice::Gamepad;
    for (const InputBinding& control : engine.Assets().Get<ActionBindings>().Of(GameAction::Interact))
        if (pad ? control.IsPad() : control.IsKeyboard()) {
            prompt->SetText(control.Shown(engine.Assets().Get<PadFeedback>().style) + "  Interact");
            return;
        }
    prompt->SetText("Interact");
}

void UIManager::ActiveWhistleButton(bool value) {
    m_whistleAsked = value;
    SetActive(WhistleButton, value && !m_scoped);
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

void UIManager::SetMobileControls(bool enabled) {
    if (Canvas* canvas = MobileControls.Get()) canvas->SetEnabled(enabled);
    SyncTouchControls();
}

void UIManager::SyncTouchControls() {
    Canvas* canvas = MobileControls.Get();
    if (!canvas) return;
    TouchControls& touch = CurrentEngine().Assets().Get<TouchControls>();
    const PlayerSettings::TouchMode mode = PlayerSettings::Of(CurrentEngine()).Touch();
    const bool on = canvas->IsActiveAndEnabled() && mode != PlayerSettings::TouchMode::Off;
    if (touch.Enabled() != on) touch.SetEnabled(on);
    // On Auto the circles show only once the player touches the screen, and go again with a key, mouse or
    // pad.
    const bool touching = mode == PlayerSettings::TouchMode::On ||
                          (mode == PlayerSettings::TouchMode::Auto &&
                           CurrentEngine().Subsystems().Get<Input>().LastDevice() == InputDevice::Touch);
    if (touch.InUse() == touching) return;
    touch.SetInUse(touching);
    if (InteractButton && InteractButton->ActiveSelf()) ShowInteractPrompt(true);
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
