#include "scenes/SceneCatalog.h"

#include "core/AllScenes.h"
#include "core/PersistentDataManager.h"
#include "core/SceneHandler.h"
#include "platform/scene/SceneManager.h"
#include "scenes/IntroHandler.h"

namespace {
// The managers that live for the whole run sit in the first scene.
void BuildIntro(Scene& scene, const StartOptions& options) {
    scene.CreateObject("SceneHandler").AddComponent<SceneHandler>();
    scene.CreateObject("PersistentDataManager").AddComponent<PersistentDataManager>();
    auto& intro = scene.CreateObject("IntroHandler").AddComponent<IntroHandler>();
    intro.startLevel = options.level;
}

// Scenes whose content is not built yet carry one named root so scripts can find them.
void BuildEmpty(Scene& scene) { scene.CreateObject(scene.Name() + "Root"); }
} // namespace

void RegisterScenes(SceneManager& scenes, const StartOptions& options) {
    scenes.Register(SceneName(AllScenes::Intro), [options](Scene& scene) { BuildIntro(scene, options); });
    for (AllScenes s : {AllScenes::MainMenu, AllScenes::Loading, AllScenes::LevelSelection, AllScenes::GamePlay})
        scenes.Register(SceneName(s), BuildEmpty);
}
