/*
 * Runs one shake as a small state machine. Update first moves the fade and phase, then samples
 * noise scaled by magnitude and fade; StartFadeOut can cut in from any phase but Done.
 */
#include "platform/motion/CameraShakeInstance.h"

#include "platform/motion/ShakeNoise.h"

#include <algorithm>

// The seed also sets the starting point in the noise: seed 2050 starts at tick 2.5.
CameraShakeInstance::CameraShakeInstance(float magnitude_, float roughness_, float fadeInTime,
                                         float fadeOutTime, const Vector3& positionInfluence_,
                                         const Vector3& rotationInfluence_, bool sustain, uint32_t seed)
    : magnitude(magnitude_), roughness(roughness_), positionInfluence(positionInfluence_),
      rotationInfluence(rotationInfluence_), m_fadeInTime(fadeInTime), m_fadeOutTime(fadeOutTime),
      m_sustain(sustain), m_seed(seed), m_tick(static_cast<float>(seed % 1024U) + 0.5f) {}

void CameraShakeInstance::StartFadeOut(float fadeOutTime) {
    if (m_phase == Phase::Done) return;
    m_fadeOutTime = std::max(0.0f, fadeOutTime);
    // m_fade is kept, so there is no jump: a shake at 0.4 given 2 seconds ends after 0.8.
    m_phase = Phase::FadingOut;
}

Vector3 CameraShakeInstance::Update(float deltaTime) {
    deltaTime = std::max(0.0f, deltaTime);
    switch (m_phase) {
    case Phase::FadingIn:
        m_fade = m_fadeInTime > 0.0f ? std::min(1.0f, m_fade + deltaTime / m_fadeInTime) : 1.0f;
        // At most one phase change happens per update, so even with zero fade times an unsustained
        // shake gives one full-strength sample before it fades.
        if (m_fade >= 1.0f) m_phase = m_sustain ? Phase::Holding : Phase::FadingOut;
        break;
    case Phase::Holding:
        break;
    case Phase::FadingOut:
        m_fade = m_fadeOutTime > 0.0f ? std::max(0.0f, m_fade - deltaTime / m_fadeOutTime) : 0.0f;
        if (m_fade <= 0.0f) m_phase = Phase::Done;
        break;
    case Phase::Done:
        break;
    }
    if (m_phase == Phase::Done) return Vector3::Zero;
    // Slower noise as the shake fades keeps the tail from buzzing.
    m_tick += deltaTime * roughness * m_fade;
    float amplitude = magnitude * m_fade;
    // Consecutive seeds give each axis its own noise input at the same tick.
    return Vector3(ShakeNoise::Sample(m_tick, m_seed), ShakeNoise::Sample(m_tick, m_seed + 1),
                   ShakeNoise::Sample(m_tick, m_seed + 2)) *
           amplitude;
}
