/*
 * Starts a game from a button or the Return key. The key goes through the button's own Click, so
 * both ways end in Play.
 */
#include "scenes/MenuQuickPlay.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioManager.h"
#include "core/SceneHandler.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

void MenuQuickPlay::Start() {
    if (Button* button = playButton.Get()) button->OnClick().Add([] { Play(); });
}

void MenuQuickPlay::Update() {
    if (GetObject().GetScene().GetEngine().Subsystems().Get<Input>().GetKeyDown(KeyCode::Return) &&
        playButton)
        playButton->Click();
}

void MenuQuickPlay::Play() {
    if (AudioManager* audio = AudioManager::Instance())
        if (AudioClipSources* clips = AudioClipSources::Instance()) audio->PlaySfx(clips->UIClick, true, 0.25f);
    SceneHandler* scenes = SceneHandler::Instance();
    scenes->FromGamePlay = false;
    scenes->SecondLoading = false;
    // Has to be set before ChangeScene, because building the gameplay scene reads SelectedLevel to
    // choose which level gets its sounds.
    scenes->GData->SelectedLevel = scenes->GData->LevelsUnlocked;
    scenes->ChangeScene(AllScenes::GamePlay);
}
