#include "scenes/IntroScene.h"

#include "audio/AudioManager.h"
#include "core/PersistentDataManager.h"
#include "core/SceneHandler.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "scenes/IntroHandler.h"
#include "scenes/SceneCatalog.h"
#include "scenes/ServicesPrefab.h"
#include "scenes/TitleCard.h"

void IntroScene::Build(Scene& scene, const StartOptions& options) {
    scene.CreateObject("SceneHandler").AddComponent<SceneHandler>();
    scene.CreateObject("PersistentDataManager").AddComponent<PersistentDataManager>();
    scene.CreateObject("AudioManager").AddComponent<AudioManager>().SaveSettings = true;
    ServicesPrefab::Add(scene);

    Camera& camera = scene.CreateObject("MainCamera").AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.02f, 0.018f, 0.016f, 1.0f});
    TitleCard::Add(scene, "IntroCanvas", "WICKMAW", "Best played with headphones");

    auto& intro = scene.CreateObject("IntroHandler").AddComponent<IntroHandler>();
    intro.startLevel = options.level;
}
