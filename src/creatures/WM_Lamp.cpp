/*
 * Darkens the lamp at start if `lit` is false; later changes go unread.
 */
#include "creatures/WM_Lamp.h"

#include "platform/scene/SceneObject.h"

void WM_Lamp::Start() {
    if (lit) return;
    if (SceneObject* glow = lampEmission.Get()) glow->SetActive(false);
}
