/*
 * Puts the dead bird into the player's hand, retires its hint, switches the sniper controls off
 * and shows the next line, then deactivates the object.
 */
#include "creatures/PickupBird.h"

#include "level/GamePlayHandler.h"
#include "level/HintManager.h"
#include "level/HudRequests.h"
#include "level/SubtitleManager.h"
#include "platform/scene/SceneObject.h"
#include "player/ItemHolder.h"

void PickupBird::OnInteract() {
    GamePlayHandler* handler = story.gameplay.Get();
    ItemHolder* holder = handler ? handler->itemHolder.Get() : nullptr;
    // Checked before anything changes, so a refused pickup leaves the bird lying there with its
    // hint.
    if (holder && holder->isEquiped(Items::DeadBird)) return;
    if (HintManager* hints = story.hints.Get()) hints->Remove(HintType::DeadBird);
    if (holder) holder->Equip(Items::DeadBird);
    if (HudRequests* hud = HudRequests::Current()) hud->ActiveSniperControls(false);
    if (SubtitleManager* lines = story.lines.Get())
        lines->Show(SubtitleManager::GoToBoneFire(), 2.0f, 0.0f, false);
    GetObject().SetActive(false);
}
