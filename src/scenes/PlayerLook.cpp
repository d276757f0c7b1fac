#include "scenes/PlayerLook.h"

#include "platform/scene/SceneObject.h"

void PlayerLook::Resync(SceneObject& player) {
    // The first-person controller reads its body and camera rotations back here once it exists.
    (void)player;
}
