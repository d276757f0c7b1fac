#include "scenes/MainMenuScene.h"

#include "audio/AudioClipSources.h"
#include "core/GameData.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/ClipTable.h"
#include "scenes/MainMenuMusic.h"
#include "scenes/MenuQuickPlay.h"
#include "scenes/TitleCard.h"
#include "scenes/UiKit.h"

void MainMenuScene::Build(Scene& scene) {
    Camera& camera = scene.CreateObject("MainCamera").AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.11f, 0.065f, 0.05f, 1.0f});
    Text& title = TitleCard::Add(scene, "MenuCanvas", "WICKMAW", "");
    SceneObject& canvas = title.GetTransform().Parent()->GetObject();
    Button& play = UiKit::AddButton(scene, canvas, "PlayBtn", "Play", {0.5f, 0.3f}, {0.0f, 0.0f}, {440.0f, 96.0f});
    scene.CreateObject("MenuQuickPlay").AddComponent<MenuQuickPlay>().playButton = &play;

    // The menu's tracks first, then what the level Play opens will need.
    Engine& engine = scene.GetEngine();
    ClipTable::Prepare(engine, ClipTable::Registry::MainMenu);
    ClipTable::Prepare(engine, ClipTable::Registry::GamePlay, engine.Assets().Get<GameData>().SelectedLevel);
    auto& clips = scene.CreateObject("AudioClipSources").AddComponent<AudioClipSources>();
    ClipTable::Fill(clips, ClipTable::Library(engine),
                    ClipTable::FieldsIn(ClipTable::Registry::MainMenu));
    scene.CreateObject("MainMenuMusic").AddComponent<MainMenuMusic>();
}
