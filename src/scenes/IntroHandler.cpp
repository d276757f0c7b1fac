#include "scenes/IntroHandler.h"

#include "core/SceneHandler.h"
#include "level/LevelSession.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

void IntroHandler::Start() {
    SceneHandler* scenes = SceneHandler::Instance();
    if (startLevel > 0) {
        LevelSession::Of(GetObject().GetScene().GetEngine()).Select(startLevel);
        scenes->ChangeScene(AllScenes::GamePlay);
        return;
    }
    Invoke([] { SceneHandler::Instance()->ChangeScene(AllScenes::MainMenu); }, logoTime);
}
