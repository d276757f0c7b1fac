#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Light;

/// Makes a fire's light waver: a few out-of-step waves on its intensity around `baseIntensity`, in scaled
/// time, so it holds still while the game is frozen.
class FireFlicker : public Behaviour {
public:
    Ref<Light> target;
    float baseIntensity = 2.0f;
    /// Largest swing either way, as a fraction of the base.
    float depth = 0.25f;

    void Update() override;
};
