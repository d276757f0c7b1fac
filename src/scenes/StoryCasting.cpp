#include "scenes/StoryCasting.h"

#include "creatures/DecorAI.h"
#include "creatures/DummyLamp.h"
#include "creatures/WM_Lamp.h"
#include "level/BoneFire.h"
#include "level/DrinkWater.h"
#include "level/LevelFinishTrigger.h"
#include "level/Radio.h"
#include "level/StoryRoles.h"
#include "level/WhistleTrigger.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "weapons/PickupSniper.h"
#include "weapons/ZoomingAdapter.h"

namespace {
template <class T>
void Cast(SceneObject& object, LevelEnds& ends, auto part) {
    if (T* story = object.GetComponent<T>()) {
        story->levelEnds = &ends;
        part(*story);
    }
}
} // namespace

void CastStoryRoles(Scene& scene, const StoryRoles& roles, LevelEnds& ends) {
    for (const auto& owned : scene.Objects()) {
        SceneObject& object = *owned;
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
