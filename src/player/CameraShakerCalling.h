#pragma once

#include "platform/math/Vector3.h"
#include "platform/motion/CameraShaker.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

/// One set of camera-shake values; starts a one-off shake of the player's camera with them.
class CameraShakerCalling : public Behaviour {
public:
    float magnitude = 1.0f;
    float roughness = 1.0f;
    float fadein = 0.2f;
    float fadeout = 0.5f;
    Vector3 DefaultPosInfluence = Vector3(0.15f, 0.15f, 0.15f);
    Vector3 DefaultRotInfluence = Vector3(1.0f, 1.0f, 1.0f);

    /// Shakes the camera shaker in the scene (the one on the player's camera); nothing without one or while
    /// the player has camera shake off.
    void ShakeCameraInstance();

private:
    /// The shaker found last; looked for again once it is gone or switched off.
    Ref<CameraShaker> m_shaker;
};
