#include "scenes/GamePlayScene.h"

#include "audio/AudioClipSources.h"
#include "content/SoundLibrary.h"
#include "content/SurfaceTextures.h"
#include "level/ClipTable.h"
#include "level/EnvironmentHandler.h"
#include "level/GameplayPostEffects.h"
#include "level/LevelSession.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuildSteps.h"
#include "platform/services/WorkerThreads.h"
#include "scenes/LevelFlow.h"
#include "scenes/StoryCasting.h"
#include "scenes/desert/DesertWorld.h"
#include "scenes/prefabs/BirdsPrefab.h"
#include "scenes/prefabs/PlayerPrefab.h"
#include "scenes/prefabs/RiflePrefab.h"
#include "scenes/prefabs/SoundSpacePrefab.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Returns the component rather than its object, because the callers go on to hand the light to the
// environment and the post effects.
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
    // Heat haze: the far sand fades into a pale band that wavers at the horizon.
    day.Skybox.fogBlendHeight = 0.06f;
    day.Skybox.shimmer = 0.004f;
    day.Grade.saturation = 1.08f;
    day.Grade.contrast = 1.06f;
    day.Grade.tint = {1.03f, 1.0f, 0.95f, 1.0f};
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
    night.Skybox.moonColor = {0.60f, 0.65f, 0.76f, 1.0f};
    night.Skybox.moonSize = 2.2f;
    night.UseFog = true;
    night.FogColor = {0.045f, 0.060f, 0.110f, 1.0f};
    night.FogDensity = 0.018f;
    // The dark sky sinks into the fog at the horizon; dunes and sky meet without a line.
    night.Skybox.fogBlendHeight = 0.12f;
    // Cold and drained, crushed a little in the darks, the corners closing in, a faint grain.
    night.Grade.saturation = 0.82f;
    night.Grade.contrast = 1.1f;
    night.Grade.tint = {0.90f, 0.97f, 1.08f, 1.0f};
    night.Grade.lift = {0.0f, 0.004f, 0.016f, 1.0f};
    night.Grade.vignette = 0.45f;
    night.Grade.grain = 0.045f;
    night.UseGradient = true;
    night.SkyColor = {0.16f, 0.19f, 0.32f, 1.0f};
    night.EquatorColor = {0.11f, 0.12f, 0.19f, 1.0f};
    night.GroundColor = {0.04f, 0.04f, 0.05f, 1.0f};
    return night;
}

// What the later steps of the build hand on to each other.
struct GamePlayParts {
    LevelsManager* levels = nullptr;
    DesertWorld world;
    SceneObject* player = nullptr;
};

// The player at the level's spawn point (the level start places it again), the day and night, the
// post effects and the scene's clips.
void BuildPlayerAndLight(Scene& scene, GamePlayParts& parts, int level) {
    Engine& engine = scene.GetEngine();
    const Transform& spawn = parts.world.GetLevel(level).spawnPoint->GetTransform();
    parts.player = &BuildPlayer(scene, spawn.Position(), spawn.EulerAngles().y);

    Light& sun = AddDirectional(scene, "Sun", {38.0f, -35.0f, 0.0f}, {1.0f, 0.90f, 0.74f, 1.0f}, 1.05f, 0.8f);
    Light& moon =
        AddDirectional(scene, "Moon", {24.0f, 222.0f, 0.0f}, {0.52f, 0.64f, 1.0f, 1.0f}, 0.62f, 0.7f);

    auto& environment = scene.CreateObject("EnvironmentHandler").AddComponent<EnvironmentHandler>();
    environment.dayLight = DayLight(sun);
    environment.nightLight = NightLight(moon);

    // The renderer draws one post-effect pass for its cameras; its grade comes with the day or night.
    PostEffectSettings& post = engine.Subsystems().Get<Renderer>().PostEffects();
    post.bloomIntensity = 0.5f;
    auto& effects = scene.CreateObject("GameplayPostEffects").AddComponent<GameplayPostEffects>();
    effects.postCams = {&post};
    effects.envLights = {&sun, &moon};

    auto& clips = scene.CreateObject("AudioClipSources").AddComponent<AudioClipSources>();
    ClipTable::Fill(clips, ClipTable::Library(engine), ClipTable::FieldsIn(ClipTable::Registry::GamePlay, level));
}

void BuildPickupsAndSounds(Scene& scene, const GamePlayParts& parts, int level) {
    BuildPickupSniper(scene, parts.world);
    for (int number = 1; number <= LevelTable::kLevels; ++number)
        if (LevelTable::Of(number).story.birds) BuildBirds(scene, *parts.world.GetLevel(number).props);
    BuildSoundSpace(scene, parts.world, level);
}

void BuildFlow(Scene& scene, const GamePlayParts& parts) {
    std::array<SceneObject*, LevelTable::kLevels> roots{};
    for (size_t i = 0; i < roots.size(); ++i) roots[i] = parts.world.levels[i].root.Get();
    AuthorLevelFlow(scene, *parts.levels, *parts.player, roots, parts.world.story.Get());
}

} // namespace

// In steps, each waiting for the work it needs from the workers: the surface textures, then the world
// (its navigation bakes from then on while the rest is built), the clips, the player and the story.
void GamePlayScene::Build(Scene& scene) {
    Engine& engine = scene.GetEngine();
    const int level = LevelSession::Of(engine).Level();
    SoundLibrary& sounds = ClipTable::Library(engine);
    ClipTable::Prepare(engine, ClipTable::Registry::GamePlay, level);
    SurfaceTextures& textures = engine.Assets().Get<SurfaceTextures>();
    textures.PrepareInBackground();
    NavMesh& navigation = engine.Subsystems().Get<NavMesh>();
    auto parts = std::make_shared<GamePlayParts>();
    // First, so it starts first: the level's set-up comes before every other object's start.
    parts->levels = &AddLevelsManager(scene);

    // Without workers the waits do the jobs themselves, a share a frame (a texture, a clip).
    const bool workers = WorkerThreads::Enabled();
    SceneBuildSteps& steps = scene.BuildSteps();
    steps.WaitFor([&textures, workers] { return workers ? textures.Ready() : textures.MakeNextHere(); });
    QueueDesertWorld(scene, steps, parts->world);
    steps.Then([&scene, &navigation] { navigation.BakeScene(scene); });
    steps.WaitFor([&sounds, workers] {
        if (!workers) sounds.RenderNextHere();
        return sounds.Prepared();
    });
    steps.Then([&scene, parts, level] { BuildPlayerAndLight(scene, *parts, level); });
    steps.Then([&scene, parts, level] { BuildPickupsAndSounds(scene, *parts, level); });
    steps.Then([&scene, parts] { BuildFlow(scene, *parts); });
    steps.Then([&scene] {
        LevelSession& session = LevelSession::Of(scene.GetEngine());
        CastStoryRoles(scene, session.Row().story, session);
    });
    steps.WaitFor([&navigation] { return !navigation.Baking(); });
    steps.Then([&navigation] { navigation.FinishBake(); });
}
