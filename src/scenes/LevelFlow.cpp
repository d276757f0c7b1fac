#include "scenes/LevelFlow.h"

#include "creatures/Enemy.h"
#include "level/BoneFire.h"
#include "level/ClipTable.h"
#include "level/DrinkWater.h"
#include "level/EnvironmentHandler.h"
#include "level/GamePlayHandler.h"
#include "level/GameplayPostEffects.h"
#include "level/HintManager.h"
#include "level/LevelData.h"
#include "level/LevelFinishTrigger.h"
#include "level/LevelSession.h"
#include "level/LevelTable.h"
#include "level/LevelsManager.h"
#include "level/Radio.h"
#include "level/WhistleTrigger.h"
#include "platform/anim/TimelineDirector.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/ItemHolder.h"
#include "player/PlayerStamina.h"
#include "player/firstperson/FirstPersonController.h"
#include "scenes/prefabs/DummyLampPrefab.h"
#include "scenes/prefabs/EnemyPrefab.h"
#include "scenes/prefabs/FireEffects.h"
#include "scenes/prefabs/HudPrefab.h"
#include "scenes/prefabs/PlayerPrefab.h"
#include "scenes/prefabs/WickmawPrefab.h"
#include "ui/ShotCounter.h"
#include "weapons/SniperController.h"

#include <string>

namespace {
// From the radio on its table to the floor in front of it, beside the stool.
constexpr Vector3 kRadioFloor{-0.6f, -0.9f, 1.1f};

// The path starts below `root` and may have several steps, as in "Props/Enemy". A path that is not
// found gives nullptr, which callers use to skip optional pieces.
SceneObject* ChildObject(SceneObject& root, const char* path) {
    Transform* t = root.GetTransform().Find(path);
    return t ? &t->GetObject() : nullptr;
}

// Sand blown past the player: a wide, low stream of faint grains flying along the player's forward.
ParticleSystem& AddWind(Scene& scene) {
    SceneObject& object = scene.CreateObject("WindFX");
    ParticleSystem& wind = object.AddComponent<ParticleSystem>();
    ParticleSystem::Settings& main = wind.Main();
    // The stream does not start by itself; LevelsManager receives it as windFX.
    main.playOnAwake = false;
    main.looping = true;
    main.emissionRate = 40.0f;
    main.startLifetimeMin = 1.5f;
    main.startLifetimeMax = 2.5f;
    main.startSpeedMin = 5.0f;
    main.startSpeedMax = 8.0f;
    main.startSizeMin = 0.04f;
    main.startSizeMax = 0.12f;
    main.sizeAtEnd = 0.6f;
    main.startColor = Color(0.86f, 0.76f, 0.58f, 0.45f);
    // Same colour as at the start with alpha 0, so grains fade away instead of popping out or
    // shifting in hue.
    main.endColor = Color(0.86f, 0.76f, 0.58f, 0.0f);
    main.coneAngle = 12.0f;
    main.shapeRadius = 7.0f;
    // At 40 grains a second living 2.5 seconds at most, about 100 are alive at once, so this cap
    // does not thin the stream.
    main.maxParticles = 160;
    return wind;
}

// The camera stands at the top of the scene, outside every level root, because both the cut-scene
// and the GamePlayHandler refer to it.
Camera& AddTimelineCam(Scene& scene) {
    SceneObject& object = scene.CreateObject("TimelineCam");
    Camera& camera = object.AddComponent<Camera>();
    camera.SetFieldOfView(55.0f);
    camera.SetNearClipPlane(0.1f);
    camera.SetFarClipPlane(400.0f);
    camera.SetClearFlags(CameraClearFlags::Skybox);
    // Above the player's camera while both are up.
    camera.SetDepth(1.0f);
    return camera;
}

// The opening flight: a slow descent out of the sky over the dunes, circling in to the player's eyes at
// the spawn point. Keys are laid out around the spawn, so the path fits wherever the level puts it.
TimelineDirector& AddOpeningFlight(Scene& scene, SceneObject& levelRoot, const Transform* spawn,
                                    Camera& timelineCam) {
    SceneObject& object = scene.CreateObject("CutScene", &levelRoot.GetTransform());
    TimelineDirector& director = object.AddComponent<TimelineDirector>();
    director.SetCameraTarget(&timelineCam.GetTransform());
    const Vector3 origin = spawn ? spawn->Position() : Vector3(0.0f, 0.0f, 0.0f);
    const Quaternion facing = spawn ? spawn->Rotation() : Quaternion::Identity;
    // The level's spawn record holds the player's capsule centre; the eyes are a little above it.
    constexpr float kEye = kPlayerEyeHeight - kPlayerHeight * 0.5f;
    struct Key {
        float time;
        Vector3 offset; // in the spawn's frame
        Vector3 lookOffset;
    };
    const Key keys[] = {
        {0.0f, {-38.0f, 26.0f, -30.0f}, {0.0f, 0.0f, 25.0f}},
        {3.0f, {-12.0f, 12.0f, -34.0f}, {0.0f, 0.0f, 10.0f}},
        {5.5f, {4.0f, 4.0f, -12.0f}, {0.0f, 1.0f, 0.0f}},
        {kLevel1CutSceneSeconds, {0.0f, kEye, -0.5f}, {0.0f, kEye, 20.0f}},
    };
    for (const Key& key : keys) {
        const Vector3 at = origin + facing * key.offset;
        const Vector3 look = origin + facing * key.lookOffset;
        const Vector3 dir = look - at;
        director.AddCameraKey(key.time, at, Quaternion::LookRotation(dir, Vector3(0.0f, 1.0f, 0.0f)));
    }
    director.SetDuration(kLevel1CutSceneSeconds);
    object.SetActive(false);
    return director;
}

// Spawn points mark the player's feet; the player's object is its capsule centre, half its height up.
SceneObject* BodySpawn(Scene& scene, SceneObject* feet) {
    // Null passes straight through, so a level without a spawn point has a null SpawnPoint and the
    // cut-scene uses its fallback.
    if (!feet) return nullptr;
    SceneObject& body = scene.CreateObject("PlayerBody", &feet->GetTransform());
    // kEye takes the same half height off again, so the eyes come out at kPlayerEyeHeight above
    // the feet. Change the two together.
    body.GetTransform().SetLocalPosition(Vector3(0.0f, kPlayerHeight * 0.5f, 0.0f));
    return &body;
}

// A source that sounds from its object: full up to `near`, fading out towards `far`.
AudioSource& PlacedSource(SceneObject& object, float nearDistance, float farDistance) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    // Fully positional by default; AddWhistleTrigger lowers it afterwards for a sound that must
    // carry.
    source.SetSpatialBlend(1.0f);
    source.SetMinDistance(nearDistance);
    source.SetMaxDistance(farDistance);
    return source;
}

// The source goes on first, so it is already on the object when Radio is added. AddBoneFire keeps
// the same order.
void AddRadio(SceneObject& anchor) {
    PlacedSource(anchor, 1.5f, 25.0f);
    anchor.AddComponent<Radio>();
}

// The radio's call carries across the night, and a little later the enemy comes running to the set; it
// searches the floor in front of the table.
void SendEnemyToTheRadio(Radio& radio, SceneObject& enemyObject) {
    Ref<Enemy> enemy = enemyObject.GetComponent<Enemy>();
    const Vector3 floor = radio.GetTransform().Position() + kRadioFloor;
    radio.onCallForHelp = [enemy, floor] {
        Enemy* heard = enemy.Get();
        if (!heard) return;
        heard->Invoke(
            [enemy, floor] {
                if (Enemy* e = enemy.Get()) e->HeadFor(floor);
            },
            EnemyPrefab::kRadioHeardAfter);
    };
}

void AddBoneFire(SceneObject& anchor) {
    SceneObject* firePoint = ChildObject(anchor, "FirePoint");
    // The effects sit at "FirePoint" when there is one, otherwise at the anchor itself. The
    // crackle's source stays on the anchor either way.
    const FireEffects effects = FireEffects::Build(firePoint ? *firePoint : anchor);
    PlacedSource(anchor, 2.0f, 30.0f);
    BoneFire& fire = anchor.AddComponent<BoneFire>();
    fire.particles = {effects.flames, effects.embers, effects.smoke};
    fire.lightObj = effects.light;
    // Null when the anchor has no such child.
    fire.deadBird = ChildObject(anchor, "DeadBird");
}

// The roar comes from far out in the dunes beyond the tower, loud enough to carry over the whole desert.
void AddWhistleTrigger(SceneObject& anchor) {
    SceneObject& roar = anchor.GetScene().CreateObject("MonsterRoar", &anchor.GetTransform());
    // This sets the world position, so the offset follows the world axes however the anchor is
    // turned, even though the roar is its child.
    roar.GetTransform().SetPosition(anchor.GetTransform().Position() + Vector3(-45.0f, 6.0f, 35.0f));
    // The offset (-45, 6, 35) is about 57 units long, just inside the full-volume distance of 60,
    // so a listener standing at the anchor hears the roar undimmed.
    AudioSource& source = PlacedSource(roar, 60.0f, 400.0f);
    source.SetSpatialBlend(0.7f);
    anchor.AddComponent<WhistleTrigger>().monsterRoar = &source;
}

// The creatures of a level's props meet the player; only the level being played has its clips rendered.
void LinkCreatures(SceneObject& levelRoot, SceneObject& player, SoundLibrary* sounds) {
    // Each creature is optional, so a level may hold any mix of the three. Only the enemy is
    // handed the player.
    if (SceneObject* enemy = ChildObject(levelRoot, "Props/Enemy")) EnemyPrefab::Link(*enemy, player, sounds);
    if (SceneObject* creature = ChildObject(levelRoot, "Props/Wickmaw"))
        WickmawPrefab::Link(*creature, sounds);
    if (SceneObject* lamp = ChildObject(levelRoot, "Props/DummyLamp")) DummyLampPrefab::Link(*lamp, sounds);
}

void AddDrinkWater(SceneObject& anchor) {
    DrinkWater& water = anchor.AddComponent<DrinkWater>();
    Transform* shown = anchor.GetTransform().Find("Water");
    // The choices run in order: a child named "Water", then the first child, then the anchor
    // itself if both lookups give null.
    if (!shown) shown = anchor.GetTransform().GetChild(0);
    water.waterObj = shown ? &shown->GetObject() : &anchor;
    // The crosshair's ray needs something to hit.
    if (!anchor.GetComponent<Collider>()) anchor.AddComponent<BoxCollider>(Vector3(1.2f, 0.8f, 1.2f));
}
} // namespace

LevelsManager& AddLevelsManager(Scene& scene) {
    return scene.CreateObject("LevelsManager").AddComponent<LevelsManager>();
}

void AuthorLevelFlow(Scene& scene, LevelsManager& levels, SceneObject& player,
                     const std::array<SceneObject*, LevelTable::kLevels>& levelRoots, SceneObject* story) {
    HudPrefab::Result hud = HudPrefab::Build(scene);
    if (PlayerStamina* stamina = player.GetComponent<PlayerStamina>()) stamina->sprintFill = hud.staminaFill;
    hud.shots->rifle = player.GetComponentInChildren<SniperController>(true);
    scene.CreateObject("HintManager").AddComponent<HintManager>();
    Camera& timelineCam = AddTimelineCam(scene);

    levels.firstPerson = player.GetComponentInChildren<Tessk::FirstPerson::FirstPersonController>(true);
    levels.PostEffects = scene.FindComponent<GameplayPostEffects>();
    levels.environment = scene.FindComponent<EnvironmentHandler>();
    levels.windFX = &AddWind(scene);
    const int selected = LevelSession::Of(scene.GetEngine()).Level();
    for (size_t i = 0; i < levelRoots.size(); ++i) {
        SceneObject* root = levelRoots[i];
        if (!root) {
            levels.Gamelevels.emplace_back();
            continue;
        }
        LevelData& level = root->AddComponent<LevelData>();
        level.SpawnPoint = BodySpawn(scene, ChildObject(*root, "SpawnPoint"));
        level.Props = ChildObject(*root, "Props");
        const int number = static_cast<int>(i) + 1;
        if (LevelTable::Of(number).story.openingFlight) {
            const Transform* spawn = level.SpawnPoint ? &level.SpawnPoint->GetTransform() : nullptr;
            level.startingCutCam = &AddOpeningFlight(scene, *root, spawn, timelineCam);
        }
        if (SceneObject* anchor = ChildObject(*root, "Props/DrinkWater")) AddDrinkWater(*anchor);
        if (SceneObject* anchor = ChildObject(*root, "Props/WhistleTrigger")) AddWhistleTrigger(*anchor);
        if (SceneObject* anchor = ChildObject(*root, "Props/LevelFinishTrigger"))
            levels.finishTrigger = &anchor->AddComponent<LevelFinishTrigger>();
        const bool played = selected == number;
        LinkCreatures(*root, player, played ? &ClipTable::Library(scene.GetEngine()) : nullptr);
        levels.Gamelevels.emplace_back(&level);
    }

    if (story) {
        if (SceneObject* radio = ChildObject(*story, "Radio")) {
            AddRadio(*radio);
            // The enemy of the level being played, where it has one, comes to the radio's call.
            SceneObject* played = selected >= 1 && selected <= LevelTable::kLevels ? levelRoots[selected - 1] : nullptr;
            if (SceneObject* enemy = played ? ChildObject(*played, "Props/Enemy") : nullptr)
                SendEnemyToTheRadio(*radio->GetComponent<Radio>(), *enemy);
        }
        if (SceneObject* fire = ChildObject(*story, "BoneFire")) AddBoneFire(*fire);
    }

    GamePlayHandler& handler = scene.CreateObject("GamePlayHandler").AddComponent<GamePlayHandler>();
    handler.Player = &player;
    handler.levels = &levels;
    handler.PlayerCam = player.GetComponentInChildren<Camera>(true);
    handler.itemHolder = player.GetComponentInChildren<ItemHolder>(true);
    // The held models start hidden; the level manager equips the rifle where the level wants it.
    if (ItemHolder* holder = handler.itemHolder.Get()) holder->DisableItems();
    handler.TimelineCam = &timelineCam;
    handler.SkipButton = hud.skipButton;
    Ref<GamePlayHandler> handlerRef = &handler;
    hud.skip->OnClick().Add([handlerRef] {
        if (handlerRef) handlerRef->SkipTimeLine();
    });
}
