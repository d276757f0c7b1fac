/*
 * Walks all components of a built scene once and fills in the fields that story objects work with.
 * The scene's services are looked up first and bundled with the level's roles and its end into a
 * Casting. Each component's class is then looked up in a table of small functions, and the one
 * found writes the fields that class needs. Classes without an entry are passed over.
 */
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

#include <typeindex>
#include <unordered_map>

namespace {
// An empty service is logged and still returned, so casting goes on and the story objects receive
// the empty reference.
template <class T>
Ref<T> Required(Ref<T> service, const char* name) {
    if (!service) Log::Error(std::string("Story: the scene has no ") + name + "; story objects go without it");
    return service;
}

// The scene's own managers. The audio manager outlives scenes: the one already running, else the scene's
// (the first scene's becomes the one running; a later scene's copy is removed as a duplicate).
AudioManager* FindAudio(Scene& scene) {
    // The engine-wide search has to come first: a later scene's own copy is due to be removed, and
    // story objects must not be given that one.
    if (AudioManager* running = scene.GetEngine().FindObjectOfType<AudioManager>()) return running;
    return scene.FindComponent<AudioManager>();
}

StoryServices FindServices(Scene& scene) {
    StoryServices services;
    services.hints = Required<HintManager>(scene.FindComponent<HintManager>(), "HintManager");
    services.lines = Required<SubtitleManager>(scene.FindComponent<SubtitleManager>(), "SubtitleManager");
    services.gameplay = Required<GamePlayHandler>(scene.FindComponent<GamePlayHandler>(), "GamePlayHandler");
    services.fade = Required<CameraFadeX>(scene.FindComponent<CameraFadeX>(), "CameraFadeX");
    services.clips = Required<AudioClipSources>(scene.FindComponent<AudioClipSources>(), "AudioClipSources");
    services.audio = Required<AudioManager>(FindAudio(scene), "AudioManager");
    return services;
}

// What one cast hands out: the level's parts, its end and the scene's services.
struct Casting {
    // These are references to the caller's objects and to a local of CastStoryRoles, so a Casting
    // is good only during that call. levels is null when the scene has no LevelsManager.
    const StoryRoles& roles;
    LevelEnds& ends;
    const StoryServices& services;
    LevelsManager* levels;
};

using CastOne = void (*)(Component&, const Casting&);

// The lambda captures nothing, which lets it convert to the plain function pointer CastOne. Its
// static_cast is unchecked and relies on the table filing it under the typeid of the same T.
template <class T>
CastOne Serve() {
    return [](Component& c, const Casting& cast) { static_cast<T&>(c).story = cast.services; };
}

// Part is a template argument rather than a function parameter, so the lambda still captures
// nothing and fits CastOne.
template <class T, auto Part>
CastOne ServeAndCast() {
    return [](Component& c, const Casting& cast) {
        T& story = static_cast<T&>(c);
        story.story = cast.services;
        // Only the address is kept, so the LevelEnds object must live as long as the story objects
        // may use it.
        story.levelEnds = &cast.ends;
        Part(story, cast.roles);
    };
}

// Stands in as Part for classes that can end the level but have no role field to fill.
void NoPart(auto&, const StoryRoles&) {}

// By the component's own class: one look-up a component instead of a cast to every story class (a
// scene holds thousands of components, a few dozen of them story objects).
const std::unordered_map<std::type_index, CastOne>& CastTable() {
    // Built on the first call and kept for later scenes. Keys match the exact class only: a class
    // derived from Radio would need its own entry, as the look-up does not try base classes.
    static const std::unordered_map<std::type_index, CastOne> table = {
        {typeid(PickupSniper),
         ServeAndCast<PickupSniper, [](PickupSniper& rifle, const StoryRoles& roles) { rifle.role = roles.rifle; }>()},
        {typeid(DrinkWater),
         ServeAndCast<DrinkWater, [](DrinkWater& water, const StoryRoles& roles) { water.drinkable = roles.water; }>()},
        {typeid(Radio), ServeAndCast<Radio, [](Radio& radio, const StoryRoles& roles) { radio.role = roles.radio; }>()},
        {typeid(BoneFire), ServeAndCast<BoneFire, [](BoneFire& fire, const StoryRoles& roles) { fire.role = roles.fire; }>()},
        {typeid(DecorAI), ServeAndCast<DecorAI, [](DecorAI& decor, const StoryRoles& roles) { decor.role = roles.decor; }>()},
        {typeid(WhistleTrigger), ServeAndCast<WhistleTrigger, NoPart<WhistleTrigger>>()},
        {typeid(LevelFinishTrigger), ServeAndCast<LevelFinishTrigger, NoPart<LevelFinishTrigger>>()},
        {typeid(DummyLamp), ServeAndCast<DummyLamp, NoPart<DummyLamp>>()},
        {typeid(DoorJumpScare), Serve<DoorJumpScare>()},
        {typeid(WalkStairs), Serve<WalkStairs>()},
        {typeid(LevelsManager), Serve<LevelsManager>()},
        {typeid(BirdsController), Serve<BirdsController>()},
        {typeid(SniperController), Serve<SniperController>()},
        {typeid(WM_Roaming),
         [](Component& c, const Casting& cast) {
             WM_Roaming& creature = static_cast<WM_Roaming&>(c);
             creature.story = cast.services;
             // Without a LevelsManager the creature keeps the finishPoint it already had.
             // Otherwise finishTrigger is read here, so it must be set before casting.
             if (cast.levels) creature.finishPoint = cast.levels->finishTrigger;
         }},
        {typeid(GamePlayHandler),
         [](Component& c, const Casting& cast) { static_cast<GamePlayHandler&>(c).fade = cast.services.fade; }},
        {typeid(ZoomingAdapter),
         [](Component& c, const Casting& cast) { static_cast<ZoomingAdapter&>(c).inUse = cast.roles.wideScope; }},
        {typeid(WM_Lamp),
         [](Component& c, const Casting& cast) { static_cast<WM_Lamp&>(c).lit = cast.roles.creatureLampLit; }},
    };
    return table;
}
} // namespace

void CastStoryRoles(Scene& scene, const StoryRoles& roles, LevelEnds& ends) {
    const StoryServices services = FindServices(scene);
    // services must be a named local declared before cast, which only refers to it.
    const Casting cast{roles, ends, services, scene.FindComponent<LevelsManager>()};
    const auto& table = CastTable();
    for (const auto& object : scene.Objects())
        for (const auto& component : object->Components()) {
            // typeid on a reference to a polymorphic object gives its actual class, such as Radio,
            // and not Component; the table depends on that.
            Component& c = *component;
            if (auto found = table.find(std::type_index(typeid(c))); found != table.end()) found->second(c, cast);
        }
}
