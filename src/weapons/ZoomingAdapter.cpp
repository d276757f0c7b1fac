/*
 * Replaces the rifle's whole scope settings, camera reference included, once at start when inUse
 * is set.
 */
#include "weapons/ZoomingAdapter.h"

#include "platform/scene/SceneObject.h"
#include "weapons/SniperController.h"

void ZoomingAdapter::Start() {
    if (!inUse) return;
    if (SniperController* rifle = GetComponent<SniperController>()) rifle->cameraZooming = newSettings;
}
