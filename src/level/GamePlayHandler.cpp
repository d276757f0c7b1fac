#include "level/GamePlayHandler.h"

#include "level/AdRequests.h"

#include "level/CameraFadeX.h"
#include "level/HudRequests.h"
#include "level/LevelData.h"
#include "level/LevelSession.h"
#include "level/LevelsManager.h"
#include "platform/anim/TimelineDirector.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

void GamePlayHandler::Awake() {
    CreateInstance(false);
}

void GamePlayHandler::Start() {
    SetTimelineCamActive(false);
    if (SceneObject* skip = SkipButton.Get()) skip->SetActive(true);
    LevelsManager* levels = LevelsManager::Instance();
    if (!levels) return;
    LevelData* level = levels->CurrentLevelData.Get();
    levels->ActiveProps();
    if (level && level->startingCutCam) {
        StartRoutine(StartCutCam());
    } else {
        StartGamePlay();
    }
}

Routine GamePlayHandler::StartCutCam() {
    SetMobileControls(false);
    if (SceneObject* player = Player.Get()) player->SetActive(false);
    SetTimelineCamActive(true);
    LevelsManager* levels = LevelsManager::Instance();
    float duration = 0.0f;
    if (levels) {
        levels->SetActiveTimelineObj(true);
        if (LevelData* level = levels->CurrentLevelData.Get())
            if (TimelineDirector* director = level->startingCutCam.Get()) duration = director->Duration();
    }
    co_await Wait::Seconds(duration - kCutFadeSeconds);
    if (CameraFadeX* fade = CameraFadeX::Instance()) fade->In(kCutFadeSeconds, false);
    co_await Wait::Seconds(kCutFadeSeconds + 1.0f);
    SetTimelineCamActive(false);
    if (LevelsManager* after = LevelsManager::Instance()) after->SetActiveTimelineObj(false);
    StartGamePlay();
}

void GamePlayHandler::SkipTimeLine() {
    StopAllRoutines();
    SetTimelineCamActive(false);
    if (LevelsManager* levels = LevelsManager::Instance()) levels->SetActiveTimelineObj(false);
    StartGamePlay();
}

void GamePlayHandler::StartGamePlay() {
    if (SceneObject* skip = SkipButton.Get()) skip->SetActive(false);
    if (CameraFadeX* fade = CameraFadeX::Instance()) fade->Out(kStartFadeSeconds, true);
    LevelsManager* levels = LevelsManager::Instance();
    if (SceneObject* player = Player.Get(); levels && player) levels->SetPlayerPos(*player);
    SetMobileControls(true);
    if (AdRequests* ads = AdRequests::Current()) ads->ShowBanner(true);
    LevelSession::Of(GetObject().GetScene().GetEngine()).Started();
}

void GamePlayHandler::SetTimelineCamActive(bool active) {
    if (Camera* cam = TimelineCam.Get()) cam->GetObject().SetActive(active);
}

void GamePlayHandler::SetMobileControls(bool enabled) {
    if (HudRequests* hud = HudRequests::Current()) hud->ShowMobileControls(enabled);
}
