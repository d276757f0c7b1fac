#include "scenes/SceneCatalog.h"

#include "core/AllScenes.h"
#include "platform/scene/SceneManager.h"
#include "scenes/GamePlayScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"

void RegisterScenes(SceneManager& scenes, const StartOptions& options) {
    scenes.Register(SceneName(AllScenes::Intro),
                    [options](Scene& scene) { IntroScene::Build(scene, options); });
    scenes.Register(SceneName(AllScenes::MainMenu), MainMenuScene::Build);
    scenes.Register(SceneName(AllScenes::Loading), LoadingScene::Build);
    scenes.Register(SceneName(AllScenes::LevelSelection), LevelSelectionScene::Build);
    scenes.Register(SceneName(AllScenes::GamePlay), GamePlayScene::Build);
}
