/*
 * Fills the first scene with the manager objects, a camera on a near-black background and the
 * title canvas, then adds the handler that leaves the scene. The title card returns only its title
 * text, and the canvas and the line are reached from it by parent and child name, so the card must
 * keep that nesting.
 */
#include "scenes/IntroScene.h"

#include "audio/AudioManager.h"
#include "core/PersistentDataManager.h"
#include "core/SceneHandler.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/PanelTween.h"
#include "platform/ui/Text.h"
#include "scenes/IntroHandler.h"
#include "scenes/SceneCatalog.h"
#include "scenes/menus/TitleCard.h"
#include "scenes/prefabs/ServicesPrefab.h"
#include "ui/MenuNavigator.h"
#include "ui/ResizeUI.h"
#include "ui/TweenAutoStart.h"

void IntroScene::Build(Scene& scene, const StartOptions& options) {
    // The frame counter in pale bone over every scene.
    SceneObject& handler = scene.CreateObject("SceneHandler");
    handler.AddComponent<SceneHandler>().fpsCounter.TextColor = TitleCard::kTitleColor;
    // Keys and pads move the focus in every scene's menus.
    handler.AddComponent<MenuNavigator>();
    scene.CreateObject("PersistentDataManager").AddComponent<PersistentDataManager>();
    scene.CreateObject("AudioManager").AddComponent<AudioManager>().SaveSettings = true;
    ServicesPrefab::Add(scene);

    Camera& camera = scene.CreateObject("MainCamera").AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.02f, 0.018f, 0.016f, 1.0f});
    Text& title = TitleCard::Add(scene, "IntroCanvas", "WICKMAW", "Best played with headphones");
    SceneObject& canvas = title.GetTransform().Parent()->GetObject();
    canvas.AddComponent<ResizeUI>();
    // The line under the title fades in once the first frame is up.
    SceneObject& line = canvas.GetTransform().Find("Line")->GetObject();
    PanelTween& fade = line.AddComponent<PanelTween>();
    fade.SetScale(false);
    fade.SetDuration(1.2f);
    line.SetActive(false);
    canvas.AddComponent<TweenAutoStart>().panelTweenStart = &fade;

    auto& intro = scene.CreateObject("IntroHandler").AddComponent<IntroHandler>();
    // IntroHandler::Start reads this, so it has to be set before Start runs: 3 opens level 3 at
    // once, 0 waits for the logo and opens the menu.
    intro.startLevel = options.level;
}
