#include "scenes/StoryCasting.h"

#include "creatures/DecorAI.h"
#include "creatures/WM_Lamp.h"
#include "level/BoneFire.h"
#include "level/DrinkWater.h"
#include "level/Radio.h"
#include "level/StoryRoles.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "weapons/PickupSniper.h"
#include "weapons/ZoomingAdapter.h"

void CastStoryRoles(Scene& scene, const StoryRoles& roles) {
    for (const auto& object : scene.Objects()) {
        if (auto* rifle = object->GetComponent<PickupSniper>()) rifle->role = roles.rifle;
        if (auto* scope = object->GetComponent<ZoomingAdapter>()) scope->inUse = roles.wideScope;
        if (auto* water = object->GetComponent<DrinkWater>()) water->drinkable = roles.water;
        if (auto* radio = object->GetComponent<Radio>()) radio->role = roles.radio;
        if (auto* fire = object->GetComponent<BoneFire>()) fire->role = roles.fire;
        if (auto* decor = object->GetComponent<DecorAI>()) decor->role = roles.decor;
        if (auto* lamp = object->GetComponent<WM_Lamp>()) lamp->lit = roles.creatureLampLit;
    }
}
