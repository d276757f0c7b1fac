#include "level/DrinkWater.h"

#include "level/HintManager.h"
#include "level/LevelSession.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

void DrinkWater::Start() {
    CanInteract = drinkable;
    if (SceneObject* water = waterObj.Get()) water->SetActive(CanInteract);
    if (!CanInteract) return;
    if (HintManager* hints = HintManager::Instance()) hints->Add(GetObject(), HintType::Water, 0);
}

void DrinkWater::OnInteract() {
    CanInteract = false;
    LevelSession::Of(GetObject().GetScene().GetEngine()).Complete(0.0f);
}
