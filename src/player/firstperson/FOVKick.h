#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

#include <optional>
#include <stdexcept>

class Camera;

namespace Tessk::Utility {

/// Widens the camera's field of view while running and narrows it back when walking.
class FOVKick {
public:
    Ref<::Camera> Camera;
    float originalFov = 0.0f;
    float FOVIncrease = 3.0f;
    float TimeToIncrease = 1.0f;
    float TimeToDecrease = 1.0f;
    /// Must be authored: 0 at rest, 1 at the full kick.
    std::optional<AnimationCurve> IncreaseCurve;

    /// Takes the camera and its resting field of view. Throws std::invalid_argument without a camera or
    /// without an authored IncreaseCurve (the one set-up failure that reaches its caller).
    void Setup(::Camera* camera);
    void ChangeCamera(::Camera* camera) { Camera = camera; }
    /// Run as routines on the owner; each starts from the current field of view.
    Routine FOVKickUp();
    Routine FOVKickDown();

private:
    void CheckStatus(::Camera* camera) const;
    float CurrentKick() const;
};

} // namespace Tessk::Utility
