#pragma once

#include "core/TimeScaleDependentMono.h"
#include "platform/math/Vector3.h"

/// Makes the held weapon lag behind the look: its holder shifts against the look movement, at most
/// maxAmount on each axis, and eases back to rest. Freezes where it is while game time is frozen.
class WeaponSway : public TimeScaleDependentMono {
public:
    /// Offset per unit of look axis.
    float amount = 0.1f;
    /// Largest offset on each axis, units.
    float maxAmount = 0.2f;
    /// Easing rate, fraction per second.
    float smoothAmount = 3.0f;
    /// Added to the rest position.
    Vector3 initialPosOffset;
    float swayX = 0.0f;
    float swayY = 0.0f;
    /// Local position at start.
    Vector3 initialPos;
    /// Current sway offset (swayX, swayY, 0).
    Vector3 finalPos;

    void Start() override;
    void MyLateUpdate() override;
};
