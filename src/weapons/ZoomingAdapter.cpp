/*
 * On level kLevel, copies the whole struct over the rifle's, camera reference included, so
 * newSettings must name its own camera.
 */
#include "weapons/ZoomingAdapter.h"

#include "core/GameData.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "weapons/SniperController.h"

void ZoomingAdapter::Start() {
    if (GetObject().GetScene().GetEngine().Assets().Get<GameData>().SelectedLevel != kLevel) return;
    if (SniperController* rifle = GetComponent<SniperController>()) rifle->cameraZooming = newSettings;
}
