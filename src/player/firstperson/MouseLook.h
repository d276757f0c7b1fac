#pragma once

#include "platform/math/Quaternion.h"

class Transform;

namespace Tessk::FirstPerson {

/// Turns the body left and right and the camera up and down from the look axes. The targets live here:
/// a rotation set on the body or camera from outside is replaced by them at the next LookRotation.
class MouseLook {
public:
    /// Degrees of body yaw per unit of "Mouse X".
    float XSensitivity = 2.0f;
    /// Degrees of camera pitch per unit of "Mouse Y".
    float YSensitivity = 2.0f;
    bool clampVerticalRotation = true;
    /// Camera pitch limits, degrees (negative looks up).
    float MinimumX = -90.0f;
    float MaximumX = 90.0f;
    bool smooth = false;
    /// Easing rate toward the targets, fraction per second.
    float smoothTime = 5.0f;

    Quaternion m_CharacterTargetRot;
    Quaternion m_CameraTargetRot;

    /// Takes the current local rotations as the targets.
    void Init(const Transform& character, const Transform& camera);
    /// Applies one frame of look input to the targets, then to the local rotations.
    void LookRotation(Transform& character, Transform& camera);

private:
    Quaternion ClampRotationAroundXAxis(Quaternion q) const;
};

} // namespace Tessk::FirstPerson
