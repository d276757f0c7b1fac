#include "level/DrinkWater.h"

#include "core/GameData.h"
#include "level/HintManager.h"
#include "level/HudRequests.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

void DrinkWater::Start() {
    CanInteract = Engine::Current().Assets().Get<GameData>().SelectedLevel == 1;
    if (SceneObject* water = waterObj.Get()) water->SetActive(CanInteract);
    if (!CanInteract) return;
    // The marker sits on the water itself.
    if (HintManager* hints = HintManager::Instance())
        hints->Add(waterObj ? *waterObj.Get() : GetObject(), HintType::Water, 0);
}

void DrinkWater::OnInteract() {
    CanInteract = false;
    if (HudRequests* hud = HudRequests::Current()) hud->OpenLevelComplete(0.0f);
}
