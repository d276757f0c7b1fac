/*
 * Registers a builder for each of the five scenes under its name, wrapped so that saved material
 * changes follow the build.
 */
#include "scenes/SceneCatalog.h"

#include "content/MaterialLibrary.h"
#include "core/AllScenes.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "scenes/GamePlayScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"

namespace {
// The shared materials' saved changes (the material tools') go on every scene once it is built.
std::function<void(Scene&)> WithSavedMaterials(std::function<void(Scene&)> build) {
    return [build = std::move(build)](Scene& scene) {
        build(scene);
        // Queued after build has returned, so it comes behind the steps build itself added;
        // applied directly, it would miss whatever those steps create.
        scene.BuildSteps().Then([&scene] { MaterialLibrary::Of(scene.GetEngine()).Apply(scene); });
    };
}
} // namespace

void RegisterScenes(SceneManager& scenes, const StartOptions& options) {
    // Captured by value, so the builder does not depend on the caller's options staying alive.
    scenes.Register(SceneName(AllScenes::Intro),
                    WithSavedMaterials([options](Scene& scene) { IntroScene::Build(scene, options); }));
    scenes.Register(SceneName(AllScenes::MainMenu), WithSavedMaterials(MainMenuScene::Build));
    scenes.Register(SceneName(AllScenes::Loading), WithSavedMaterials(LoadingScene::Build));
    scenes.Register(SceneName(AllScenes::LevelSelection), WithSavedMaterials(LevelSelectionScene::Build));
    scenes.Register(SceneName(AllScenes::GamePlay), WithSavedMaterials(GamePlayScene::Build));
}
