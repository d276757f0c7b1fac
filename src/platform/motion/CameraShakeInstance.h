#pragma once

#include "platform/math/Vector3.h"

#include <cstdint>

/// One running shake of a CameraShaker: fades in, holds (when sustained), fades out, then is done.
class CameraShakeInstance {
public:
    /// Fade times in seconds (0 is instant). A sustained shake holds at full strength until StartFadeOut.
    CameraShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                        const Vector3& positionInfluence, const Vector3& rotationInfluence, bool sustain,
                        uint32_t seed);

    /// Advances by `deltaTime` seconds; returns the shake vector (each axis in [-magnitude, magnitude]).
    Vector3 Update(float deltaTime);
    /// Starts fading out over `fadeOutTime` seconds (0: gone on the next update).
    void StartFadeOut(float fadeOutTime);
    bool IsDone() const { return m_phase == Phase::Done; }
    /// Strength from 0 to 1.
    float Fade() const { return m_fade; }

    float magnitude;
    float roughness;           ///< Noise cycles per second at full strength.
    Vector3 positionInfluence; ///< Scene units per unit of shake, per local axis.
    Vector3 rotationInfluence; ///< Degrees per unit of shake, per Euler axis.

private:
    enum class Phase { FadingIn, Holding, FadingOut, Done };

    float m_fadeInTime;
    float m_fadeOutTime;
    bool m_sustain;
    uint32_t m_seed;
    Phase m_phase = Phase::FadingIn;
    float m_fade = 0.0f;
    float m_tick;
};
