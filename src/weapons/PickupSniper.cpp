/*
 * Places the rifle at scene start according to its role in the level, and handles the player
 * taking it. Start either moves the object to a spot, equips the player directly or switches the
 * object off. OnInteract then ends the level for a hidden rifle, or equips it and turns on its HUD
 * controls, and removes the object from view.
 */
#include "weapons/PickupSniper.h"

#include "level/GamePlayHandler.h"
#include "level/HintManager.h"
#include "level/HudRequests.h"
#include "level/LevelEnds.h"
#include "level/SubtitleManager.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "player/ItemHolder.h"

namespace {
void AddHint(const StoryServices& story, SceneObject& rifle) {
    if (HintManager* hints = story.hints.Get()) hints->Add(rifle, HintType::Sniper, 0);
}
} // namespace

void PickupSniper::Start() {
    switch (role) {
    case RifleRole::HiddenOnTower:
        // An empty list has no valid index to draw, so it must be ruled out before the random
        // pick.
        if (dynamicPos.empty()) {
            Log::Warning("PickupSniper: no spots to hide the rifle in; it stays where it is");
        } else {
            MoveTo(dynamicPos[static_cast<size_t>(Random::Range(0, static_cast<int>(dynamicPos.size())))].Get());
        }
        AddHint(story, GetObject());
        break;
    case RifleRole::LyingOnCrate:
        MoveTo(defaultPos.Get());
        // Overrides the constructor, which makes the pickup interactive by default.
        CanInteract = false;
        break;
    case RifleRole::ToBeTaken:
        MoveTo(defaultPos.Get());
        AddHint(story, GetObject());
        break;
    case RifleRole::InHand:
        EquipSniper();
        GetObject().SetActive(false);
        break;
    case RifleRole::Absent:
        GetObject().SetActive(false);
        break;
    }
}

void PickupSniper::OnInteract() {
    CanInteract = false;
    HudRequests* hud = HudRequests::Current();
    if (role == RifleRole::HiddenOnTower) {
        // Finding the rifle completes the level with no delay and does not equip it.
        LevelEnds::Complete(levelEnds, 0.0f, GetObject().Name());
    } else {
        if (SubtitleManager* lines = story.lines.Get())
            lines->Show(SubtitleManager::BackToTowerAgain(), 2.0f, 0.0f, false);
        EquipSniper();
        if (HintManager* hints = story.hints.Get()) hints->Remove(HintType::Sniper);
        if (hud) hud->ActiveSniperControls(true);
    }
    GetObject().SetActive(false);
}

void PickupSniper::MoveTo(const SceneObject* spot) {
    // With no spot set, the rifle keeps its authored place.
    if (!spot) return;
    Transform& t = GetTransform();
    t.SetPosition(spot->GetTransform().Position());
    t.SetRotation(spot->GetTransform().Rotation());
}

void PickupSniper::EquipSniper() {
    // A missing handler or holder skips the equipping silently, yet both callers still hide the
    // pickup.
    GamePlayHandler* handler = story.gameplay.Get();
    if (ItemHolder* holder = handler ? handler->itemHolder.Get() : nullptr) holder->Equip(Items::Sniper);
}
