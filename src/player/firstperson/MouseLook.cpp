/*
 * Look axes are accumulated into two stored target rotations, yaw for the body and pitch for the
 * camera, which are then copied or eased onto the transforms. Init has to run first so the targets
 * start from the current pose. Because input goes into the targets and not the transforms, easing
 * never loses any of it.
 */
#include "player/firstperson/MouseLook.h"

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace Tessk::FirstPerson {

void MouseLook::Init(const Transform& character, const Transform& camera) {
    m_CharacterTargetRot = character.LocalRotation();
    m_CameraTargetRot = camera.LocalRotation();
}

void MouseLook::LookRotation(Transform& character, Transform& camera) {
    const Input& input = Engine::Current().Subsystems().Get<Input>();
    float yRot = input.GetAxis("Mouse X") * XSensitivity;
    float xRot = input.GetAxis("Mouse Y") * YSensitivity;

    m_CharacterTargetRot *= Quaternion::Euler(0.0f, yRot, 0.0f);
    // Positive pitch looks down, so pushing the axis up subtracts.
    m_CameraTargetRot *= Quaternion::Euler(-xRot, 0.0f, 0.0f);
    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);

    // The clamp leaves the camera target unnormalised (w = 1); transforms take unit rotations only.
    Quaternion characterTarget = m_CharacterTargetRot.Normalized();
    Quaternion cameraTarget = m_CameraTargetRot.Normalized();
    if (smooth) {
        // A fraction of the remaining gap, so the motion slows as it closes: 5 per second at 0.02
        // s a frame covers a tenth of it.
        float t = smoothTime * Engine::Current().Time().DeltaTime();
        character.SetLocalRotation(Quaternion::Slerp(character.LocalRotation(), characterTarget, t));
        camera.SetLocalRotation(Quaternion::Slerp(camera.LocalRotation(), cameraTarget, t));
    } else {
        character.SetLocalRotation(characterTarget);
        camera.SetLocalRotation(cameraTarget);
    }
}

Quaternion MouseLook::ClampRotationAroundXAxis(Quaternion q) const {
    // For a pure pitch, x / w is the tangent of half the angle. A pitch of 100 gives tan 50 =
    // 1.19, reads back as 100, is clamped to 90 and returns as tan 45 = 1.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    // Twice the half angle, in degrees.
    float angleX = 114.59156f * std::atan(q.x);
    angleX = Mathf::Clamp(angleX, MinimumX, MaximumX);
    q.x = std::tan(0.008726646f * angleX);
    return q;
}

} // namespace Tessk::FirstPerson
