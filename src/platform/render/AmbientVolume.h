#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/SwitchableComponent.h"

/// A box in which the ambient light and the sun are scaled down: the inside of a building. The box is
/// axis-aligned around the object's position (its rotation and scale are not used). Surfaces lie in full
/// outside light on the box's faces and reach the inside scales `edge` units in, so the outer face of a
/// wall stays lit while its inner face is dark. Point lights are not scaled. In the render world while
/// enabled.
class AmbientVolume : public SwitchableComponent {
public:
    /// Offset of the box's centre from the object's position.
    Vector3 center;
    Vector3 halfSize{1.0f, 1.0f, 1.0f};
    /// Multipliers inside, 0..1.
    float ambientScale = 0.3f;
    float sunScale = 0.1f;
    /// Depth over which the outside light gives way to the inside.
    float edge = 0.4f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
