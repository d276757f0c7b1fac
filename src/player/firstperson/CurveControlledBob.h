#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

class Camera;

namespace Tessk::Utility {

/// Swings the camera sideways and up and down with each step, along `Bobcurve`.
class CurveControlledBob {
public:
    float HorizontalBobRange = 0.33f;
    float VerticalBobRange = 0.33f;
    AnimationCurve Bobcurve = DefaultCurve();
    float VerticaltoHorizontalRatio = 1.0f;

    float m_CyclePositionX = 0.0f;
    float m_CyclePositionY = 0.0f;
    float m_BobBaseInterval = 0.0f;
    Vector3 m_OriginalCameraPosition;
    float m_Time = 0.0f;

    void Setup(Camera& camera, float bobBaseInterval);
    /// The camera's bobbed local position for moving at `speed`; advances the cycle by one time step.
    /// Its z is always 0.
    Vector3 DoHeadBob(float speed);

    /// (0, 0), (0.5, 1), (1, 0), (1.5, -1), (2, 0), flat tangents.
    static AnimationCurve DefaultCurve();
};

} // namespace Tessk::Utility
