#pragma once

#include <memory>

class CameraShakeInstance;

/// Weak handle to a shake started by a CameraShaker; empty handles and finished shakes ignore every call.
class CameraShakeHandle {
public:
    CameraShakeHandle() = default;
    explicit CameraShakeHandle(std::weak_ptr<CameraShakeInstance> shake) : m_shake(std::move(shake)) {}

    /// Still shaking (fading in, holding or fading out).
    bool IsActive() const;
    /// Strength from 0 to 1; 0 once finished.
    float Fade() const;
    /// Starts fading out over `fadeOutTime` seconds.
    void StartFadeOut(float fadeOutTime);
    /// Changes a running shake's strength or speed (a sustained rumble that grows).
    void SetMagnitude(float magnitude);
    void SetRoughness(float roughness);

private:
    std::weak_ptr<CameraShakeInstance> m_shake;
};
