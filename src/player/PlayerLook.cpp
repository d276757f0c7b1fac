#include "player/PlayerLook.h"

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "player/firstperson/FirstPersonController.h"

void PlayerLook::Resync(SceneObject& player) {
    // Mouse look keeps target rotations of its own; take the new ones as its starting point.
    auto* controller = player.GetComponent<Tessk::FirstPerson::FirstPersonController>();
    if (!controller || !controller->playerCam) return;
    controller->m_MouseLook.Init(player.GetTransform(), controller->playerCam->GetTransform());
}
