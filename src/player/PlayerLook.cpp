/*
 * Both calls end by reading the body's and camera's current rotations into the controller's mouse
 * look, so call them after the outside rotation is set. A player without a controller or view
 * camera is left untouched.
 */
#include "player/PlayerLook.h"

#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "player/firstperson/FirstPersonController.h"

using Tessk::FirstPerson::FirstPersonController;

namespace {
FirstPersonController* LookOf(SceneObject& player) {
    auto* controller = player.GetComponent<FirstPersonController>();
    return controller && controller->playerCam ? controller : nullptr;
}

// Mouse look keeps target rotations of its own; take the current ones as its starting point.
void Init(FirstPersonController& controller) {
    controller.m_MouseLook.Init(controller.GetTransform(), controller.playerCam->GetTransform());
}
} // namespace

void PlayerLook::Resync(SceneObject& player) {
    if (FirstPersonController* controller = LookOf(player)) Init(*controller);
}

void PlayerLook::LookAhead(SceneObject& player) {
    FirstPersonController* controller = LookOf(player);
    if (!controller) return;
    // Must come before Init, which would otherwise take the old pitch as its starting point.
    controller->playerCam->GetTransform().SetLocalRotation(Quaternion::Identity);
    Init(*controller);
}
