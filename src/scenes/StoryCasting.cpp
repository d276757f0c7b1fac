#include "scenes/StoryCasting.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioManager.h"
#include "creatures/BirdsController.h"
#include "creatures/DecorAI.h"
#include "creatures/DoorJumpScare.h"
#include "creatures/DummyLamp.h"
#include "creatures/WM_Lamp.h"
#include "creatures/WM_Roaming.h"
#include "level/BoneFire.h"
#include "level/CameraFadeX.h"
#include "level/DrinkWater.h"
#include "level/GamePlayHandler.h"
#include "level/HintManager.h"
#include "level/LevelFinishTrigger.h"
#include "level/LevelsManager.h"
#include "level/Radio.h"
#include "level/StoryRoles.h"
#include "level/StoryServices.h"
#include "level/SubtitleManager.h"
#include "level/WalkStairs.h"
#include "level/WhistleTrigger.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "weapons/PickupSniper.h"
#include "weapons/SniperController.h"
#include "weapons/ZoomingAdapter.h"

namespace {
template <class T>
T* FindInScene(const Scene& scene) {
    for (const auto& object : scene.Objects())
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
Ref<T> Required(Ref<T> service, const char* name) {
    if (!service) Log::Error(std::string("Story: the scene has no ") + name + "; story objects go without it");
    return service;
}

// The scene's own managers. The audio manager outlives scenes: the one already running, else the scene's
// (the first scene's becomes the one running; a later scene's copy is removed as a duplicate).
AudioManager* FindAudio(Scene& scene) {
    if (AudioManager* running = scene.GetEngine().FindObjectOfType<AudioManager>()) return running;
    return FindInScene<AudioManager>(scene);
}

StoryServices FindServices(Scene& scene) {
    StoryServices services;
    services.hints = Required<HintManager>(FindInScene<HintManager>(scene), "HintManager");
    services.lines = Required<SubtitleManager>(FindInScene<SubtitleManager>(scene), "SubtitleManager");
    services.gameplay = Required<GamePlayHandler>(FindInScene<GamePlayHandler>(scene), "GamePlayHandler");
    services.fade = Required<CameraFadeX>(FindInScene<CameraFadeX>(scene), "CameraFadeX");
    services.clips = Required<AudioClipSources>(FindInScene<AudioClipSources>(scene), "AudioClipSources");
    services.audio = Required<AudioManager>(FindAudio(scene), "AudioManager");
    return services;
}

template <class T>
void Serve(SceneObject& object, const StoryServices& services) {
    if (T* story = object.GetComponent<T>()) story->story = services;
}

template <class T>
void Cast(SceneObject& object, LevelEnds& ends, auto part) {
    if (T* story = object.GetComponent<T>()) {
        story->levelEnds = &ends;
        part(*story);
    }
}
} // namespace

void CastStoryRoles(Scene& scene, const StoryRoles& roles, LevelEnds& ends) {
    const StoryServices services = FindServices(scene);
    LevelsManager* levels = FindInScene<LevelsManager>(scene);
    for (const auto& owned : scene.Objects()) {
        SceneObject& object = *owned;
        Serve<PickupSniper>(object, services);
        Serve<DrinkWater>(object, services);
        Serve<Radio>(object, services);
        Serve<BoneFire>(object, services);
        Serve<DecorAI>(object, services);
        Serve<DoorJumpScare>(object, services);
        Serve<WhistleTrigger>(object, services);
        Serve<LevelFinishTrigger>(object, services);
        Serve<DummyLamp>(object, services);
        Serve<WalkStairs>(object, services);
        Serve<WM_Roaming>(object, services);
        Serve<LevelsManager>(object, services);
        Serve<BirdsController>(object, services);
        Serve<SniperController>(object, services);
        if (auto* stage = object.GetComponent<GamePlayHandler>()) stage->fade = services.fade;
        if (auto* creature = object.GetComponent<WM_Roaming>(); creature && levels)
            creature->finishPoint = levels->finishTrigger;
        Cast<PickupSniper>(object, ends, [&](PickupSniper& rifle) { rifle.role = roles.rifle; });
        Cast<DrinkWater>(object, ends, [&](DrinkWater& water) { water.drinkable = roles.water; });
        Cast<Radio>(object, ends, [&](Radio& radio) { radio.role = roles.radio; });
        Cast<BoneFire>(object, ends, [&](BoneFire& fire) { fire.role = roles.fire; });
        Cast<DecorAI>(object, ends, [&](DecorAI& decor) { decor.role = roles.decor; });
        Cast<WhistleTrigger>(object, ends, [](WhistleTrigger&) {});
        Cast<LevelFinishTrigger>(object, ends, [](LevelFinishTrigger&) {});
        Cast<DummyLamp>(object, ends, [](DummyLamp&) {});
        if (auto* scope = object.GetComponent<ZoomingAdapter>()) scope->inUse = roles.wideScope;
        if (auto* lamp = object.GetComponent<WM_Lamp>()) lamp->lit = roles.creatureLampLit;
    }
}
