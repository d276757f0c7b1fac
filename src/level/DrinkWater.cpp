/*
 * Offers the water only where the level calls for it, and ends the level through LevelEnds once it
 * is drunk.
 */
#include "level/DrinkWater.h"

#include "level/HintManager.h"
#include "level/LevelEnds.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

void DrinkWater::Start() {
    CanInteract = drinkable;
    if (SceneObject* water = waterObj.Get()) water->SetActive(CanInteract);
    if (!CanInteract) return;
    // The marker sits on the water itself.
    if (HintManager* hints = story.hints.Get())
        hints->Add(waterObj ? *waterObj.Get() : GetObject(), HintType::Water, 0);
}

// The delay of 0 completes the level at once; the name serves the warning given when levelEnds is
// null.
void DrinkWater::OnInteract() {
    CanInteract = false;
    LevelEnds::Complete(levelEnds, 0.0f, GetObject().Name());
}
