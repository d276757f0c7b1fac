#include "scenes/GamePlayScene.h"

#include "audio/AudioClipSources.h"
#include "content/SoundLibrary.h"
#include "level/EnvironmentHandler.h"
#include "level/GameplayPostEffects.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/CrosshairGUI.h"
#include "player/ItemHolder.h"
#include "scenes/ClipRegistry.h"
#include "scenes/DesertStretch.h"
#include "scenes/LevelFlow.h"
#include "scenes/PlayerPrefab.h"

#include <array>
#include <string>

namespace {

Light& AddDirectional(Scene& scene, const char* name, const Vector3& euler, const Color& color,
                      float intensity, float shadowStrength) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetEulerAngles(euler);
    Light& light = object.AddComponent<Light>(LightType::Directional);
    light.SetColor(color);
    light.SetIntensity(intensity);
    light.SetShadowStrength(shadowStrength);
    return light;
}

// Warm high sun, a light haze the colour of the horizon, ambient from a blue sky over warm sand.
LightData DayLight(Light& sun) {
    LightData day;
    day.DirLight = &sun;
    day.Skybox = ProceduralSky::Day();
    day.Skybox.topColor = {0.30f, 0.50f, 0.80f, 1.0f};
    day.Skybox.horizonColor = {0.86f, 0.80f, 0.70f, 1.0f};
    day.Skybox.groundColor = {0.62f, 0.50f, 0.36f, 1.0f};
    day.Skybox.sunColor = {1.0f, 0.93f, 0.78f, 1.0f};
    day.UseFog = true;
    day.FogColor = day.Skybox.horizonColor;
    day.FogDensity = 0.0065f;
    day.UseGradient = true;
    day.SkyColor = {0.52f, 0.60f, 0.74f, 1.0f};
    day.EquatorColor = {0.60f, 0.54f, 0.46f, 1.0f};
    day.GroundColor = {0.42f, 0.34f, 0.25f, 1.0f};
    return day;
}

// Cold dim moon, dark blue fog closing in, a low blue ambient that keeps shapes readable.
LightData NightLight(Light& moon) {
    LightData night;
    night.DirLight = &moon;
    night.Skybox = ProceduralSky::Night();
    night.Skybox.horizonColor = {0.075f, 0.095f, 0.155f, 1.0f};
    night.Skybox.moonColor = {0.80f, 0.86f, 0.98f, 1.0f};
    night.Skybox.moonSize = 2.2f;
    night.UseFog = true;
    night.FogColor = {0.045f, 0.060f, 0.110f, 1.0f};
    night.FogDensity = 0.018f;
    night.UseGradient = true;
    night.SkyColor = {0.16f, 0.19f, 0.32f, 1.0f};
    night.EquatorColor = {0.11f, 0.12f, 0.19f, 1.0f};
    night.GroundColor = {0.04f, 0.04f, 0.05f, 1.0f};
    return night;
}

// Stand-ins until the desert's level layout and the player prefab land (the stretch has no ground to
// stand on yet): empty level roots that share one spawn point, level 1's water anchor a few steps ahead,
// and a bare player with its camera and crosshair, posed as the prefab is (object at the capsule centre).
std::array<SceneObject*, 9> StandInLevels(Scene& scene, const Vector3& spawn, const Quaternion& facing) {
    std::array<SceneObject*, 9> roots{};
    for (size_t i = 0; i < roots.size(); ++i) {
        SceneObject& root = scene.CreateObject("Level" + std::to_string(i + 1));
        SceneObject& point = scene.CreateObject("SpawnPoint", &root.GetTransform());
        // The player's object is its capsule centre, half its height above the feet.
        point.GetTransform().SetPosition(spawn + Vector3(0.0f, kPlayerHeight * 0.5f, 0.0f));
        point.GetTransform().SetRotation(facing);
        SceneObject& props = scene.CreateObject("Props", &root.GetTransform());
        if (i == 0) {
            SceneObject& water = scene.CreateObject("DrinkWater", &props.GetTransform());
            Vector3 at = spawn + facing * Vector3(0.0f, 0.0f, 3.0f);
            water.GetTransform().SetPosition({at.x, DesertStretch::Height(at.x, at.z) + 0.4f, at.z});
        }
        props.SetActive(false);
        roots[i] = &root;
    }
    return roots;
}

SceneObject& StandInPlayer(Scene& scene, const Vector3& feet, const Quaternion& facing) {
    SceneObject& player = scene.CreateObject("Player");
    player.SetTag("Player");
    player.GetTransform().SetPosition(feet + Vector3(0.0f, kPlayerHeight * 0.5f, 0.0f));
    player.GetTransform().SetRotation(facing);
    player.AddComponent<ItemHolder>();
    SceneObject& cameraObject = scene.CreateObject("PlayerCamera", &player.GetTransform());
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetLocalPosition({0.0f, kPlayerEyeHeight - kPlayerHeight * 0.5f, 0.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetNearClipPlane(0.1f);
    camera.SetFarClipPlane(400.0f);
    camera.SetClearFlags(CameraClearFlags::Skybox);
    cameraObject.AddComponent<CrosshairGUI>().playerCam = &camera;
    return player;
}
} // namespace

void GamePlayScene::Build(Scene& scene) {
    Engine& engine = scene.GetEngine();
    DesertStretch::Build(scene);

    const Vector3 spawn{-1.0f, DesertStretch::Height(-1.0f, -22.0f), -22.0f};
    const float yaw = 7.0f;
    const Quaternion facing = Quaternion::Euler(0.0f, yaw, 0.0f);
    SceneObject& player = StandInPlayer(scene, spawn, facing);

    Light& sun = AddDirectional(scene, "Sun", {38.0f, -35.0f, 0.0f}, {1.0f, 0.90f, 0.74f, 1.0f}, 1.05f, 0.8f);
    Light& moon =
        AddDirectional(scene, "Moon", {24.0f, 222.0f, 0.0f}, {0.52f, 0.64f, 1.0f, 1.0f}, 0.62f, 0.7f);

    auto& environment = scene.CreateObject("EnvironmentHandler").AddComponent<EnvironmentHandler>();
    environment.dayLight = DayLight(sun);
    environment.nightLight = NightLight(moon);

    // The renderer draws one post-effect pass for its cameras; its grade is authored here.
    PostEffectSettings& post = engine.Subsystems().Get<Renderer>().PostEffects();
    post.bloomIntensity = 0.5f;
    post.saturation = 1.08f;
    post.contrast = 1.06f;
    auto& effects = scene.CreateObject("GameplayPostEffects").AddComponent<GameplayPostEffects>();
    effects.postCams = {&post};
    effects.envLights = {&sun, &moon};

    auto& clips = scene.CreateObject("AudioClipSources").AddComponent<AudioClipSources>();
    std::vector<std::string> names;
    for (const std::string& name : ClipRegistry::FieldNames())
        if (name != "MainMenu_1" && name != "MainMenu_2") names.push_back(name);
    ClipRegistry::Fill(clips, engine.Assets().Get<SoundLibrary>(), names);

    AuthorLevelFlow(scene, player, StandInLevels(scene, spawn, facing));
}
