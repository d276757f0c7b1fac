#include "ui/UIManager.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

void UIManager::Awake() {
    CreateInstance(false);
}

void UIManager::HintIsInteractable(bool interactable) {
    if (Button* button = hintButton.Get()) button->SetInteractable(interactable);
    if (SceneObject* marker = hintAvailable.Get()) marker->SetActive(interactable);
}

void UIManager::ActiveInteractButton(bool active) {
    if (SceneObject* button = interactButton.Get()) button->SetActive(active);
}
