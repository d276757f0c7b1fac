/*
 * Leaves the intro through the SceneHandler singleton, at once with the chosen level stored first,
 * or after a delay.
 */
#include "scenes/IntroHandler.h"

#include "core/SceneHandler.h"

void IntroHandler::Start() {
    SceneHandler* scenes = SceneHandler::Instance();
    if (startLevel > 0) {
        scenes->GData->SelectedLevel = startLevel;
        scenes->ChangeScene(AllScenes::GamePlay);
        return;
    }
    Invoke([] { SceneHandler::Instance()->ChangeScene(AllScenes::MainMenu); }, logoTime);
}
