/*
 * Locks and wires the level buttons once in Start, then moves the player between the modes panel,
 * the levels panel and the neighbouring scenes. The chosen level travels through LevelSession,
 * while flags on the shared SceneHandler tell the next screen how it was reached. Without a
 * SceneHandler the panels still switch, but no scene change is made.
 */
#include "ui/LevelSelectionHandler.h"

#include "core/SceneHandler.h"
#include "core/StoryRecord.h"
#include "core/input/ActionInput.h"
#include "level/LevelSession.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/SettingsSystem.h"
#include "platform/ui/Button.h"
#include "ui/MenuClick.h"

#include <algorithm>

void LevelSelectionHandler::Start() {
    SceneHandler* scenes = SceneHandler::Instance();
    // Without a SceneHandler only the first level is open. With 3 unlocked and 10 buttons, indexes
    // 0 to 2 stay open and index 2 takes the focus; with 12 unlocked, the min below keeps the
    // focus on the last button, index 9.
    const int unlocked = scenes ? scenes->GData->LevelsUnlocked : 1;
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        Button* button = levelButtons[i].Get();
        if (!button) continue;
        if (static_cast<int>(i) >= unlocked) Lock(*button);
        // Keys and pads start on the furthest level the player may play.
        button->SetFocusFirst(static_cast<int>(i) == std::min<int>(unlocked, int(levelButtons.size())) - 1);
        const int level = static_cast<int>(i) + 1;
        // The click callback keeps a Ref and tests it before the call, instead of relying on a
        // bare this.
        Ref<LevelSelectionHandler> self = this;
        button->OnClick().Add([self, level] {
            if (self) self->SelectLevel(level);
        });
    }
    if (storyFinished)
        storyFinished->SetActive(StoryRecord::Load(SettingsSystem::Of(Engine::Current()).Store()).Finished);
}

void LevelSelectionHandler::Lock(Button& button) {
    button.SetInteractable(false);
    Transform& faces = button.GetTransform();
    if (Transform* normal = faces.GetChild(0)) normal->GetObject().SetActive(false);
    if (Transform* locked = faces.GetChild(1)) locked->GetObject().SetActive(true);
}

void LevelSelectionHandler::Update() {
    if (!ActionInput::Of(Engine::Current()).Down(GameAction::Cancel)) return;
    if (LevelsPanel && LevelsPanel->ActiveSelf() && ModesPanel) {
        PlayMenuClick();
        LevelsPanel->SetActive(false);
        ModesPanel->SetActive(true);
    } else {
        OnClickBack();
    }
}

void LevelSelectionHandler::SelectLevelMode() {
    PlayMenuClick();
    if (ModesPanel) ModesPanel->SetActive(false);
    if (LevelsPanel) LevelsPanel->SetActive(true);
}

void LevelSelectionHandler::OnClickBack() {
    PlayMenuClick();
    if (SceneHandler* scenes = SceneHandler::Instance()) {
        scenes->FromGamePlay = true;
        scenes->ChangeScene(AllScenes::MainMenu, LevelSession::Of(GetObject().GetScene().GetEngine()).Level());
    }
}

void LevelSelectionHandler::SelectLevel(int Level) {
    PlayMenuClick();
    SceneHandler* scenes = SceneHandler::Instance();
    if (!scenes) return;
    // Set before the scene change, because the loading screen reads it to choose gameplay over
    // level selection.
    scenes->SecondLoading = true;
    LevelSession& session = LevelSession::Of(GetObject().GetScene().GetEngine());
    // Select must come first: the scene change below passes on the level read back from the
    // session.
    session.Select(Level);
    scenes->ChangeScene(AllScenes::Loading, session.Level());
    Log::Info("Selected Level : " + std::to_string(Level) + " , At Index : " + std::to_string(Level - 1));
}
