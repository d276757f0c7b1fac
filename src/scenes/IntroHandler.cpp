/*
 * Leaves the intro for gameplay or the main menu, at once or after the logo's time.
 */
#include "scenes/IntroHandler.h"

#include "core/SceneHandler.h"
#include "level/LevelSession.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

void IntroHandler::Start() {
    LevelSession& session = LevelSession::Of(GetObject().GetScene().GetEngine());
    if (startLevel > 0) {
        session.Select(startLevel);
        if (SceneHandler* scenes = SceneHandler::Instance()) scenes->ChangeScene(AllScenes::GamePlay, session.Level());
        return;
    }
    // The session is held by reference, so its level is read when the timer fires.
    Invoke(
        [&session] {
            if (SceneHandler* scenes = SceneHandler::Instance()) scenes->ChangeScene(AllScenes::MainMenu, session.Level());
        },
        logoTime);
}
