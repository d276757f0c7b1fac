#pragma once

#include "platform/scene/Behaviour.h"

/// The ears of the scene, usually on the camera's object. The mixer hears through the first
/// registered listener that is enabled on an active object; its position and right vector set
/// distance and pan of 3D sources.
class AudioListener : public Behaviour {
public:
    void Awake() override;
};
