/*
 * Steps the particles of one emitter on the CPU. Simulate ages and moves the live ones, then adds
 * up requested, steady and burst emission and passes the sum to Spawn, which trims it to the
 * limits. Since spawning comes last, new particles are first seen at age 0 and where they were
 * born. ColorOf and SizeOf work out the look from the age alone, so nothing about it is stored per
 * step.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Play() {
    // Calling Play on a running system changes nothing; the cycle is reset only from a stopped
    // state.
    if (!m_playing) {
        m_time = 0.0f;
        m_emitCarry = 0.0f;
    }
    m_playing = true;
    m_awoken = true;
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    // Marks the first step's start-up as done, so playOnAwake cannot restart a system stopped
    // before it.
    m_awoken = true;
    if (clear) m_particles.clear();
}

void ParticleSystem::Simulate(float dt, int& budget) {
    if (!m_awoken) {
        m_awoken = true;
        // Seeded from the object id so a rebuilt scene replays the same particles.
        m_random.InitState(static_cast<uint32_t>(InstanceId()));
        if (m_settings.playOnAwake) Play();
    }
    if (dt < 0.0f) dt = 0.0f;

    // Age and move the live ones; the dead are swapped out.
    const float drag = std::max(0.0f, 1.0f - m_settings.drag * dt);
    const Vector3 gravity = Vector3::Down * (kGravity * m_settings.gravityModifier * dt);
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and `i` stays, so the moved one gets its step too.
            // Particle order is not kept.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        // Velocity changes before position, and drag also damps this step's gravity. A drag of 2
        // over 0.1 s keeps 0.8 of the speed; the floor at 0 stops a long step from reversing it.
        p.velocity = (p.velocity + gravity) * drag;
        p.position += p.velocity * dt;
        ++i;
    }

    // Requested particles come out even while stopped. The request is cleared at once, so whatever
    // the limits cut is not retried.
    int toEmit = m_pendingEmit;
    m_pendingEmit = 0;
    if (m_playing && dt > 0.0f) {
        const float start = m_time;
        const float end = m_time + dt;
        // The fraction is carried over: 10 per second at 0.016 s adds 0.16 a step, so the seventh
        // step reaches 1.12, emits one and keeps 0.12.
        m_emitCarry += m_settings.emissionRate * dt;
        const int steady = static_cast<int>(m_emitCarry);
        m_emitCarry -= float(steady);
        toEmit += steady;
        const float duration = std::max(m_settings.duration, 0.01f);
        // Bursts whose time falls in (start, end], counting a wrap into the next cycle.
        for (const Burst& b : m_settings.bursts) {
            // A burst at 0 would fail the strict comparison at the very start, hence the extra
            // case.
            if ((b.time > start || (start == 0.0f && b.time == 0.0f)) && b.time <= end) toEmit += b.count;
            // With a cycle of 5 and a step from 4.9 to 5.1, a burst at 0.05 counts as 5.05 and
            // fires. A step ending exactly on 5 leaves time 0 to the next step, so that burst is
            // not counted twice.
            if (m_settings.looping && end > duration && b.time + duration <= end) toEmit += b.count;
        }
        m_time = end;
        if (m_time >= duration) {
            if (m_settings.looping) {
                m_time = std::fmod(m_time, duration);
            } else {
                m_time = duration;
                // This step's emission still spawns below.
                m_playing = false;
            }
        }
    }
    if (toEmit > 0) Spawn(toEmit, budget);
}

void ParticleSystem::Spawn(int count, int& budget) {
    // For a request of 50, a budget of 30 and 990 alive of 1000, 10 are spawned. If maxParticles
    // was lowered below the live count, the result is negative and nothing spawns.
    count = std::min({count, budget, m_settings.maxParticles - ParticleCount()});
    if (count <= 0) return;
    budget -= count;
    const Transform& t = GetTransform();
    const Vector3 origin = t.Position();
    const Quaternion rotation = t.Rotation();
    const float cone = Mathf::Clamp(m_settings.coneAngle, 0.0f, 180.0f) * Mathf::kDeg2Rad;
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin + m_random.InsideUnitSphere() * m_settings.shapeRadius;
        // Uniform direction within the cone around +Z.
        const float cosTheta = 1.0f - m_random.Value() * (1.0f - std::cos(cone));
        // cosTheta is spread evenly between cos(cone) and 1, which covers equal areas of the
        // sphere equally. The inner max keeps rounding from putting a negative number under the
        // root.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = m_random.Value() * 2.0f * Mathf::kPi;
        const Vector3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        p.velocity = rotation * local * m_random.Range(m_settings.startSpeedMin, m_settings.startSpeedMax);
        // Kept above zero because ColorOf and SizeOf divide by it.
        p.lifetime =
            std::max(0.01f, m_random.Range(m_settings.startLifetimeMin, m_settings.startLifetimeMax));
        p.size = m_random.Range(m_settings.startSizeMin, m_settings.startSizeMax);
        m_particles.push_back(p);
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(m_settings.startColor, m_settings.endColor, p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // Half way through life, a size of 0.4 with sizeAtEnd 0.5 gives 0.4 * 0.75 = 0.3.
    return p.size * Mathf::Lerp(1.0f, m_settings.sizeAtEnd, p.age / p.lifetime);
}

void ParticleSystem::OnEnable() { RenderWorld::Of(*this).Add(*this); }
void ParticleSystem::OnDisable() { RenderWorld::Of(*this).Remove(*this); }
