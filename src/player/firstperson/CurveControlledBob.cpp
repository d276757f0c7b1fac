/*
 * Walks two positions along one curve, one for sideways and one for vertical swing, and adds the
 * scaled curve values to the camera's resting position. Setup must come first, as it records that
 * position and the curve's length.
 */
#include "player/firstperson/CurveControlledBob.h"

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

namespace Tessk::Utility {

AnimationCurve CurveControlledBob::DefaultCurve() {
    AnimationCurve curve;
    for (auto [t, v] : {std::pair{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}, {1.5f, -1.0f}, {2.0f, 0.0f}})
        curve.AddKey(Keyframe{t, v, 0.0f, 0.0f});
    return curve;
}

void CurveControlledBob::Setup(Camera& camera, float bobBaseInterval) {
    m_BobBaseInterval = bobBaseInterval;
    m_OriginalCameraPosition = camera.GetTransform().LocalPosition();
    m_Time = Bobcurve.KeyCount() > 0 ? Bobcurve.Key(Bobcurve.KeyCount() - 1).time : 0.0f;
}

Vector3 CurveControlledBob::DoHeadBob(float speed) {
    float x = m_OriginalCameraPosition.x + Bobcurve.Evaluate(m_CyclePositionX) * HorizontalBobRange;
    float y = m_OriginalCameraPosition.y + Bobcurve.Evaluate(m_CyclePositionY) * VerticalBobRange;
    // At speed 5, interval 5 and a 0.02 s frame, the cycle advances by 0.02. A zero interval holds
    // it still.
    float step = m_BobBaseInterval > 0.0f ? speed * Engine::Current().Time().DeltaTime() / m_BobBaseInterval : 0.0f;
    m_CyclePositionX += step;
    m_CyclePositionY += step * VerticaltoHorizontalRatio;
    // Subtracting keeps the remainder: with length 2, 2.01 becomes 0.01.
    if (m_CyclePositionX > m_Time) m_CyclePositionX -= m_Time;
    if (m_CyclePositionY > m_Time) m_CyclePositionY -= m_Time;
    return Vector3(x, y, 0.0f);
}

} // namespace Tessk::Utility
