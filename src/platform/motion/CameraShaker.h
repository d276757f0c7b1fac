#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/motion/CameraShakeHandle.h"
#include "platform/scene/Behaviour.h"

#include <memory>
#include <vector>

class CameraShakeInstance;

/// Shakes its object (the camera's holder) with smooth noise: every running shake adds a local position
/// and rotation offset on top of the rest pose. When the last shake has faded the transform is put back
/// exactly at its rest pose. A pose that something else sets on the holder meanwhile becomes the rest pose.
/// Applied in LateUpdate, in scaled time.
class CameraShaker : public Behaviour {
public:
    static constexpr Vector3 kDefaultPositionInfluence{0.15f, 0.15f, 0.15f};
    static constexpr Vector3 kDefaultRotationInfluence{1.0f, 1.0f, 1.0f};

    /// A shake that fades in over `fadeInTime` seconds and out over `fadeOutTime` right after.
    /// `magnitude` scales the noise, `roughness` is its speed (cycles per second); the influences scale
    /// the result per axis into scene units and degrees. Negative values are clamped to 0.
    CameraShakeHandle ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                                const Vector3& positionInfluence = kDefaultPositionInfluence,
                                const Vector3& rotationInfluence = kDefaultRotationInfluence);
    /// A shake that holds after fading in until its handle's StartFadeOut.
    CameraShakeHandle StartShake(float magnitude, float roughness, float fadeInTime,
                                 const Vector3& positionInfluence = kDefaultPositionInfluence,
                                 const Vector3& rotationInfluence = kDefaultRotationInfluence);
    /// Fades every shake out over `fadeOutTime` seconds.
    void StopAll(float fadeOutTime);

    int ActiveShakeCount() const;
    bool IsShaking() const { return ActiveShakeCount() > 0; }
    /// The offsets applied this frame (local units, Euler degrees).
    Vector3 PositionOffset() const { return m_positionOffset; }
    Vector3 RotationOffset() const { return m_rotationOffset; }

    void LateUpdate() override;
    /// Puts the rest pose back and drops every shake.
    void OnDisable() override;

private:
    CameraShakeHandle Add(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                          const Vector3& positionInfluence, const Vector3& rotationInfluence, bool sustain);
    void Restore();

    std::vector<std::shared_ptr<CameraShakeInstance>> m_shakes;
    bool m_applied = false;
    Vector3 m_restPosition;
    Quaternion m_restRotation;
    Vector3 m_writtenPosition;
    Quaternion m_writtenRotation;
    Vector3 m_positionOffset;
    Vector3 m_rotationOffset;
};
