#include "scenes/SceneCatalog.h"

#include "core/AllScenes.h"
#include "platform/scene/SceneManager.h"
#include "scenes/GamePlayScene.h"
#include "scenes/IntroScene.h"
#include "scenes/MainMenuScene.h"

namespace {
// Scenes whose content is not built yet carry one named root so scripts can find them.
void BuildEmpty(Scene& scene) {
    scene.CreateObject(scene.Name() + "Root");
}
} // namespace

void RegisterScenes(SceneManager& scenes, const StartOptions& options) {
    scenes.Register(SceneName(AllScenes::Intro),
                    [options](Scene& scene) { IntroScene::Build(scene, options); });
    scenes.Register(SceneName(AllScenes::MainMenu), MainMenuScene::Build);
    scenes.Register(SceneName(AllScenes::GamePlay), GamePlayScene::Build);
    for (AllScenes s : {AllScenes::Loading, AllScenes::LevelSelection})
        scenes.Register(SceneName(s), BuildEmpty);
}
