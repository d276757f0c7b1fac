/*
 * Switches held models by toggling their objects' active flags, with lastEquiped remembering which
 * one to hide next. Each equip or unequip emits an "item" trace with the result.
 */
#include "player/ItemHolder.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {
const char* ItemName(Items item) { return item == Items::Sniper ? "Sniper" : "DeadBird"; }
} // namespace

void ItemHolder::Equip(Items item) {
    if (SceneObject* last = lastEquiped.Get()) last->SetActive(false);
    // Cleared before the search, so an item without an entry or object leaves nothing equipped and
    // traces "None".
    lastEquiped.Reset();
    for (const ItemData& data : allItems) {
        if (data.item != item) continue;
        if (SceneObject* model = data.obj.Get()) {
            model->SetActive(true);
            lastEquiped = model;
        }
        // Stops at the first matching entry even when its object is missing; later duplicates are
        // not tried.
        break;
    }
    Engine::Current().Trace().Emit("item", {{"equipped", lastEquiped ? ItemName(item) : "None"}});
}

void ItemHolder::UnEquipCurrentItem() {
    if (SceneObject* last = lastEquiped.Get()) last->SetActive(false);
    lastEquiped.Reset();
    Engine::Current().Trace().Emit("item", {{"equipped", "None"}});
}

bool ItemHolder::isEquiped(Items item) const {
    for (const ItemData& data : allItems)
        if (data.item == item && data.obj && data.obj->ActiveSelf()) return true;
    return false;
}

void ItemHolder::DisableItems() {
    for (const ItemData& data : allItems)
        if (SceneObject* model = data.obj.Get()) model->SetActive(false);
}
