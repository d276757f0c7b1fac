/*
 * Checks that the item holder shows one held object at a time by switching scene objects on and
 * off. The fixture lists a rifle and a bird, both hidden at the start, and each test equips by
 * item kind and reads the active flags.
 */
#include "EngineFixture.h"

#include "player/ItemHolder.h"

namespace {
class Held : public EngineFixture {
protected:
    Held() {
        LoadAndStep("S", [this](Scene& s) {
            auto& player = s.CreateObject("Player");
            holder = &player.AddComponent<ItemHolder>();
            rifle = &s.CreateObject("Rifle", &player.GetTransform());
            bird = &s.CreateObject("DeadBird", &player.GetTransform());
            rifle->SetActive(false);
            bird->SetActive(false);
            // Each entry ties an item kind to the object that shows it; Equip can only show what
            // is listed here.
            holder->allItems = {{Items::Sniper, rifle}, {Items::DeadBird, bird}};
        });
    }
    ItemHolder* holder = nullptr;
    SceneObject* rifle = nullptr;
    SceneObject* bird = nullptr;
};
} // namespace

TEST_F(Held, EquippingTheBirdHidesTheRifleAndUnequipLeavesTheHandsEmpty) {
    holder->Equip(Items::Sniper);
    EXPECT_TRUE(holder->isEquiped(Items::Sniper));
    holder->Equip(Items::DeadBird);
    EXPECT_FALSE(rifle->ActiveSelf());
    EXPECT_TRUE(holder->isEquiped(Items::DeadBird));
    holder->UnEquipCurrentItem();
    EXPECT_FALSE(holder->isEquiped(Items::DeadBird));
    EXPECT_FALSE(holder->isEquiped(Items::Sniper)) << "the rifle does not come back";
}

TEST_F(Held, DisableItemsHidesAllAndEquipOfAMissingItemShowsNothing) {
    holder->Equip(Items::Sniper);
    // Switched on behind the holder's back, so DisableItems has to go through the whole list and
    // not just the equipped item.
    bird->SetActive(true);
    holder->DisableItems();
    EXPECT_FALSE(holder->isEquiped(Items::Sniper));
    EXPECT_FALSE(holder->isEquiped(Items::DeadBird));
    // Drops the bird's entry. The object still exists but is hidden, and equipping its kind must
    // leave it so.
    holder->allItems.pop_back();
    holder->Equip(Items::DeadBird);
    EXPECT_FALSE(bird->ActiveSelf());
}
