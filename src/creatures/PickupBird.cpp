/*
 * Handles picking up the dead bird: it equips the item, retires the hint, turns the sniper
 * controls off, shows the next line and hides this object.
 */
#include "creatures/PickupBird.h"

#include "level/GamePlayHandler.h"
#include "level/HintManager.h"
#include "level/HudRequests.h"
#include "level/SubtitleManager.h"
#include "platform/scene/SceneObject.h"
#include "player/ItemHolder.h"

void PickupBird::OnInteract() {
    GamePlayHandler* handler = GamePlayHandler::Instance();
    ItemHolder* holder = handler ? handler->itemHolder.Get() : nullptr;
    // Leaves before anything changes, so this bird stays in the world. Without a holder the rest
    // still runs, but nothing is equipped.
    if (holder && holder->isEquiped(Items::DeadBird)) return;
    if (HintManager* hints = HintManager::Instance()) hints->Remove(HintType::DeadBird);
    if (holder) holder->Equip(Items::DeadBird);
    if (HudRequests* hud = HudRequests::Current()) hud->ActiveSniperControls(false);
    if (SubtitleManager* lines = SubtitleManager::Instance())
        lines->Show(SubtitleManager::GoToBoneFire(), 2.0f, 0.0f, false);
    GetObject().SetActive(false);
}
