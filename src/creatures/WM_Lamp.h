#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class SceneObject;

/// The Wickmaw's lamp: it glows unless the level has the creature roam with it dark.
class WM_Lamp : public Behaviour {
public:
    /// The lamp's glowing part (its light with it).
    Ref<SceneObject> lampEmission;
    /// Its part in the level being played; set when the scene is built.
    bool lit = true;

    /// Unlit, switches the glow off.
    void Start() override;
};
