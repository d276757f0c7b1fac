#pragma once

#include "platform/math/Color.h"
#include "platform/math/RandomStream.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SwitchableComponent.h"

#include <vector>

enum class ParticleBlend { Alpha, Additive };

/// Particles emitted from the object (world space once emitted), simulated by the renderer in scaled
/// time during the update phase and drawn as camera-facing quads. Every system together stays within
/// the quality level's particle budget: emission past it is dropped. In the render world while enabled.
class ParticleSystem : public SwitchableComponent {
public:
    struct Burst {
        float time = 0.0f; ///< seconds into each cycle
        int count = 10;
    };
    struct Settings {
        float duration = 5.0f; ///< seconds of one cycle
        bool looping = true;
        bool playOnAwake = true;
        float startLifetimeMin = 1.0f, startLifetimeMax = 2.0f; ///< seconds
        float startSpeedMin = 1.0f, startSpeedMax = 2.0f;       ///< units per second
        float startSizeMin = 0.2f, startSizeMax = 0.4f;         ///< quad side in units
        float sizeAtEnd = 1.0f;          ///< size multiplier at the end of life (1 at birth)
        Color startColor = Color::White; ///< colour and alpha at birth...
        Color endColor{1, 1, 1, 0};      ///< ...blended to this at death
        float gravityModifier = 0.0f;    ///< times 9.81 units/s^2 downward
        float drag = 0.0f;               ///< fraction of speed lost per second
        float emissionRate = 10.0f;      ///< particles per second
        std::vector<Burst> bursts;
        float coneAngle = 25.0f;  ///< half-angle in degrees around the object's forward (0 = straight)
        float shapeRadius = 0.0f; ///< particles start inside this sphere around the object
        int maxParticles = 1000;  ///< this system's own cap
        ParticleBlend blend = ParticleBlend::Alpha;
    };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };

    Settings& Main() { return m_settings; }
    const Settings& Main() const { return m_settings; }

    /// Starts (or resumes) emitting from the start of a cycle.
    void Play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    bool IsPlaying() const { return m_playing; }
    /// True while emitting or while particles are alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    /// Emits `count` particles now (still within the budget of the next simulation step).
    void Emit(int count) { m_pendingEmit += count > 0 ? count : 0; }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    /// Seconds into the current cycle.
    float Time() const { return m_time; }

    /// Advances by `dt` scaled seconds; new particles take from `budget`, which is reduced.
    void Simulate(float dt, int& budget);
    /// Colour and size of a particle at its age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spawn(int count, int& budget);

    Settings m_settings;
    std::vector<Particle> m_particles;
    RandomStream m_random;
    bool m_playing = false;
    bool m_awoken = false;
    float m_time = 0.0f;
    float m_emitCarry = 0.0f;
    int m_pendingEmit = 0;
};
