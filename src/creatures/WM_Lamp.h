#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class SceneObject;

/// The Wickmaw's lamp: it glows in every level but the last, where the creature roams with it dark.
class WM_Lamp : public Behaviour {
public:
    /// The lamp's glowing part (its light with it).
    Ref<SceneObject> lampEmission;

    static constexpr int kDarkLevel = 9;

    /// In the dark level, switches the glow off.
    void Start() override;
};
