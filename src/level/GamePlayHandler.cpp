/*
 * Forwards the scene's start and the skip press to the engine's level session, which is looked up
 * anew on each call.
 */
#include "level/GamePlayHandler.h"

#include "level/LevelSession.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

void GamePlayHandler::Awake() {
    CreateInstance(false);
}

void GamePlayHandler::Start() {
    Session().Begin(*this);
}

void GamePlayHandler::SkipTimeLine() {
    Session().SkipCutScene();
}

LevelSession& GamePlayHandler::Session() const {
    return LevelSession::Of(GetObject().GetScene().GetEngine());
}
