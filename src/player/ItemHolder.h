#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "player/Items.h"

#include <vector>

/// One held model: the item and the object shown for it.
struct ItemData {
    Items item = Items::Sniper;
    Ref<SceneObject> obj;
};

/// Shows the model of the held item (the rifle or the dead bird), one at a time.
class ItemHolder : public Behaviour {
public:
    /// The held models; the first entry of an item wins.
    std::vector<ItemData> allItems;

    /// Hides the last equipped model and shows the first one of `item` (nothing without an entry).
    void Equip(Items item);
    void UnEquipCurrentItem();
    /// True when any model of `item` is active by its own flag.
    bool isEquiped(Items item) const;
    /// Hides every model; the last equipped one stays remembered.
    void DisableItems();

private:
    Ref<SceneObject> lastEquiped;
};
