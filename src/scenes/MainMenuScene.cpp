#include "scenes/MainMenuScene.h"

#include "audio/AudioClipSources.h"
#include "content/SoundLibrary.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "scenes/ClipRegistry.h"
#include "scenes/MainMenuMusic.h"
#include "scenes/TitleCard.h"

void MainMenuScene::Build(Scene& scene) {
    Camera& camera = scene.CreateObject("MainCamera").AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.11f, 0.065f, 0.05f, 1.0f});
    TitleCard::Add(scene, "MenuCanvas", "WICKMAW", "");

    auto& clips = scene.CreateObject("AudioClipSources").AddComponent<AudioClipSources>();
    ClipRegistry::Fill(clips, scene.GetEngine().Assets().Get<SoundLibrary>(),
                       {"MainMenu_1", "MainMenu_2", "UIClick"});
    scene.CreateObject("MainMenuMusic").AddComponent<MainMenuMusic>();
}
