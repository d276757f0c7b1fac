/*
 * Copies the rifle's bullet count into a text label once per frame, and switches the label's
 * object off while the rifle is not active in the scene.
 */
#include "ui/ShotCounter.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "weapons/SniperController.h"

#include <algorithm>

std::string ShotCounter::Shown(int left, int most) {
    return "Shots  " + std::to_string(std::max(left, 0)) + " / " + std::to_string(most);
}

void ShotCounter::LateUpdate() {
    Text* text = label.Get();
    if (!text) return;
    const SniperController* held = rifle.Get();
    const bool inHand = held && held->GetObject().ActiveInHierarchy();
    if (text->GetObject().ActiveSelf() != inHand) text->GetObject().SetActive(inHand);
    // m_shown starts at -1, so a first count of 0 is still written.
    if (!inHand || held->currentBullets == m_shown) return;
    m_shown = held->currentBullets;
    text->SetText(Shown(held->currentBullets, held->maxBullets));
}
