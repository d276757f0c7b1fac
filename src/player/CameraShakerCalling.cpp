#include "player/CameraShakerCalling.h"

#include "platform/motion/CameraShaker.h"
#include "platform/scene/Engine.h"

void CameraShakerCalling::ShakeCameraInstance() {
    CameraShaker* shaker = GetObject().GetScene().GetEngine().FindObjectOfType<CameraShaker>();
    if (!shaker) return;
    shaker->ShakeOnce(magnitude, roughness, fadein, fadeout, DefaultPosInfluence, DefaultRotInfluence);
}
