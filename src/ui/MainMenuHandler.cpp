/*
 * Fills the settings controls from GameData, takes their changes back into it and starts the scene
 * changes and service calls behind the menu buttons. StartUp waits for the end of the first frame,
 * then either fills the controls alone or also starts the music and undoes what gameplay left
 * behind. Setting changes go through GData or PlayerSettings and are traced, but nothing here
 * writes them to the store. Quality is the exception to reading from GameData: the renderer's own
 * level decides which choice is marked.
 */
#include "ui/MainMenuHandler.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioManager.h"
#include "core/GameData.h"
#include "core/SceneHandler.h"
#include "core/utils/AndroidNativeX.h"
#include "level/LevelSession.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Application.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/StorePage.h"
#include "ui/MenuAnimations.h"
#include "ui/MenuClick.h"
#include "ui/ServiceCalls.h"

namespace {
// The chosen quality's label takes the accent colour; the others keep the plain text colour.
constexpr Color kChosenColor{0.96f, 0.62f, 0.30f, 1.0f};
constexpr Color kPlainColor{0.97f, 0.91f, 0.80f, 1.0f};

Engine& CurrentEngine() { return Engine::Current(); }

// Sets the toggle without notifying, so filling the controls doesn't run the change handlers,
// which would click and trace a change nobody made.
void SetToggle(const Ref<Toggle>& toggle, bool on) {
    if (Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
}
} // namespace

// Takes the GameData of the engine that is current at construction, so an engine has to be current
// by then.
MainMenuHandler::MainMenuHandler() : GData(&Engine::Current().Assets().Get<GameData>()) {}

void MainMenuHandler::Start() {
    StartRoutine(StartUp());
}

Routine MainMenuHandler::StartUp() {
    co_await Wait::EndOfFrame();
    // Leaves before the time scale is reset below, so opening the pause panel's settings doesn't
    // set the game running again.
    if (settingsOnly) {
        FillControls();
        co_return;
    }
    PlayMusic();
    FillControls();
    if (Text* label = gameVersion.Get()) label->SetText("v" + Application::Version());
    SceneHandler* scenes = SceneHandler::Instance();
    // The flag is also set by the back button of level selection, so this runs on that way in too.
    // The time scale returns to 1 in case the last scene left it changed.
    if (scenes && scenes->FromGamePlay) {
        if (AudioManager* audio = AudioManager::Instance()) audio->CleanUpNullSources();
        CurrentEngine().Time().SetTimeScale(1.0f);
    }
}

void MainMenuHandler::PlayMusic() {
    AudioClipSources* clips = AudioClipSources::Instance();
    AudioManager* audio = AudioManager::Instance();
    if (!clips || !audio) return;
    // An even draw between the two clips, each started with its own level.
    if (Random::Value() > 0.5f) {
        audio->PlayMusic(clips->MainMenu_1, 1.0f, true);
    } else {
        audio->PlayMusic(clips->MainMenu_2, 0.45f, true);
    }
}

void MainMenuHandler::FillControls() {
    if (Slider* slider = s_sensitivity.Get()) slider->SetValueWithoutNotify(GData->Sensitivity);
    SetToggle(t_effects, GData->ImageEffects);
    SetToggle(t_bloom, GData->BloomEffects);
    SetToggle(t_shadows, GData->UseShadows);
    SetToggle(t_fps, GData->ShowFPS);
    if (SceneHandler* scenes = SceneHandler::Instance()) scenes->fpsCounter.showFPS = GData->ShowFPS;
    ShowQualityChoice();
}

void MainMenuHandler::ShowQualityChoice() {
    for (size_t i = 0; i < qualityChoices.size(); ++i) {
        Button* button = qualityChoices[i].Get();
        // The label is the button's first child. An empty slot, a button without children or a
        // child without a Text leaves the pointer null and the entry is skipped.
        Transform* label = button ? button->GetTransform().GetChild(0) : nullptr;
        Text* text = label ? label->GetObject().GetComponent<Text>() : nullptr;
        if (text) text->SetColor(static_cast<int>(i) == ActiveQuality() ? kChosenColor : kPlainColor);
    }
}

// The level the engine renders at (it keeps it between runs); the game's record follows each choice.
int MainMenuHandler::ActiveQuality() {
    // The cast ties button order to QualityLevel's numeric values: button i stands for the level
    // whose value is i.
    return static_cast<int>(CurrentEngine().Subsystems().Get<Renderer>().Quality().level);
}

void MainMenuHandler::SetSensitivity(float value) {
    GData->Sensitivity = value;
    TraceSetting("Sensitivity", value);
}

void MainMenuHandler::SetQuality(int index) {
    // Tested before the range, so choosing the active level again makes no click, toast or trace.
    if (index == ActiveQuality()) return;
    if (index < 0 || index >= kQualityLevels) {
        Log::Warning("Menu: there is no quality level " + std::to_string(index));
        return;
    }
    PlayMenuClick();
    GData->QualityIndex = index;
    // Has to precede ShowQualityChoice, which asks the renderer for its level and would otherwise
    // mark the old button.
    CurrentEngine().Subsystems().Get<Renderer>().SetQuality(static_cast<QualityLevel>(index));
    Ombrel::Utils::AndroidNativeX::ShowToast(kQualityChanged, true);
    ShowQualityChoice();
    // The cast picks the float overload; a plain int would convert equally well to float or bool
    // and the call would be ambiguous.
    TraceSetting("QualityIndex", static_cast<float>(index));
}

void MainMenuHandler::SetImageEffects(bool value) {
    PlayMenuClick();
    GData->ImageEffects = value;
    TraceSetting("ImageEffects", value);
}

void MainMenuHandler::SetBloom(bool value) {
    PlayMenuClick();
    GData->BloomEffects = value;
    TraceSetting("BloomEffects", value);
}

void MainMenuHandler::UseShadows(bool value) {
    PlayMenuClick();
    GData->UseShadows = value;
    TraceSetting("UseShadows", value);
}

void MainMenuHandler::ShowFPS(bool value) {
    PlayMenuClick();
    GData->ShowFPS = value;
    // The counter keeps its own flag, so it is updated along with GameData for the change to show
    // at once.
    if (SceneHandler* scenes = SceneHandler::Instance()) scenes->fpsCounter.showFPS = value;
    TraceSetting("ShowFPS", value);
}

void MainMenuHandler::OnStartGame() {
    if (SceneHandler* scenes = SceneHandler::Instance()) {
        // Both flags are cleared before the scene change. A SecondLoading left over from an
        // earlier level choice would send the loading screen to gameplay instead of level
        // selection.
        scenes->FromGamePlay = false;
        scenes->SecondLoading = false;
        scenes->ChangeScene(AllScenes::Loading, LevelSession::Of(GetObject().GetScene().GetEngine()).Level());
    }
    PlayMenuClick();
}

void MainMenuHandler::OnMoreGames() {
    ServiceCalls::OpenURL(_MoreGames);
}

void MainMenuHandler::OnRateUs() {
    ServiceCalls::ShowReview(true);
}

void MainMenuHandler::OnShareButton() {
    const std::string link = StorePage();
    // With no store page configured there is nothing to share, so the button does nothing.
    if (link.empty()) return;
    Ombrel::Utils::AndroidNativeX::ShareApp(kShareSubject, link);
}

void MainMenuHandler::ExitGame() {
    CurrentEngine().RequestQuit();
}

std::string MainMenuHandler::StorePage() const {
    // The leading :: is needed because inside the class StorePage names this method.
    return ::StorePage::Url();
}

void MainMenuHandler::SetPlayerSetting(PlayerSettings::Value value, float v) {
    Engine& engine = CurrentEngine();
    PlayerSettings& settings = PlayerSettings::Of(engine);
    settings.Set(value, v);
    settings.Apply(engine);
    // Traces the value read back after Set, not the argument, so an out-of-range request is
    // recorded as the clamped value.
    engine.Trace().Emit("setting", {{"key", PlayerSettings::StoreKey(value)}, {"value", settings.Get(value)}});
}

void MainMenuHandler::TraceSetting(const char* key, float value) {
    CurrentEngine().Trace().Emit("setting", {{"key", key}, {"value", value}});
}

void MainMenuHandler::TraceSetting(const char* key, bool value) {
    CurrentEngine().Trace().Emit("setting", {{"key", key}, {"value", value}});
}
