/*
 * Switches the lamp's glow off when the selected level is kDarkLevel; without level data the glow
 * is left as it is.
 */
#include "creatures/WM_Lamp.h"

#include "core/GameData.h"
#include "level/LevelsManager.h"
#include "platform/scene/SceneObject.h"

void WM_Lamp::Start() {
    LevelsManager* levels = LevelsManager::Instance();
    if (!levels || !levels->GData || levels->GData->SelectedLevel != kDarkLevel) return;
    if (SceneObject* glow = lampEmission.Get()) glow->SetActive(false);
}
