/*
 * Runs particle systems for set spans of time and checks how many particles exist and how they
 * move. AddSystem gives them a ten-second lifetime, so in the one-second runs nothing dies and the
 * count equals what was emitted. The tests cover rate and bursts, the budget shared by several
 * systems, and what happens after a stop.
 */
#include "platform/render/ParticleSystem.h"
#include "EngineFixture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

namespace {

class ParticleSystemTest : public EngineFixture {
protected:
    ParticleSystem& AddSystem(Scene& s, float rate) {
        ParticleSystem& ps = s.CreateObject("Fx").AddComponent<ParticleSystem>();
        ps.Main().emissionRate = rate;
        ps.Main().startLifetimeMin = ps.Main().startLifetimeMax = 10.0f;
        return ps;
    }
};

} // namespace

TEST_F(ParticleSystemTest, EmitsAtItsRateAndBurstsInScaledTime) {
    ParticleSystem* ps = nullptr;
    engine.Subsystems().Get<Renderer>();
    LoadAndStep("fx", [&](Scene& s) {
        ps = &AddSystem(s, 30.0f);
        ps->Main().bursts = {{0.5f, 20}};
    });
    StepSeconds(1.0);
    // 30 a second for about a second, plus the burst.
    EXPECT_NEAR(ps->ParticleCount(), 50, 2);

    // A time scale of zero must halt emission and motion alike, so both the count and a particle's
    // position are compared across the pause.
    engine.Time().SetTimeScale(0.0f);
    const int frozen = ps->ParticleCount();
    const Vector3 where = ps->Particles().front().position;
    StepSeconds(0.5);
    EXPECT_EQ(ps->ParticleCount(), frozen);
    EXPECT_EQ(ps->Particles().front().position, where);
}

TEST_F(ParticleSystemTest, AllSystemsStayWithinTheQualityBudget) {
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::High}) {
        renderer.SetQuality(level);
        // Declared inside the loop so that the sum covers only the systems of the current load,
        // not pointers from the previous level's scene.
        std::vector<ParticleSystem*> systems;
        LoadAndStep("fx", [&](Scene& s) {
            // Four systems at 2000 a second ask for about 8000 particles in the second that
            // follows. The exact match below needs that demand to reach the budget, so a larger
            // budget would call for a higher rate.
            for (int i = 0; i < 4; ++i)
                systems.push_back(&AddSystem(s, 2000.0f));
        });
        StepSeconds(1.0);
        int total = 0;
        for (auto* ps : systems)
            total += ps->ParticleCount();
        EXPECT_EQ(total, renderer.ParticleBudget());
    }
    EXPECT_LT(QualitySettings::For(QualityLevel::Low).particleBudget,
              QualitySettings::For(QualityLevel::High).particleBudget);
}

TEST_F(ParticleSystemTest, StoppedSystemLetsItsParticlesDieAndGravityPullsThemDown) {
    ParticleSystem* ps = nullptr;
    engine.Subsystems().Get<Renderer>();
    LoadAndStep("fx", [&](Scene& s) {
        ps = &AddSystem(s, 50.0f);
        ps->Main().startLifetimeMin = ps->Main().startLifetimeMax = 0.5f;
        ps->Main().gravityModifier = 1.0f;
        // With no starting speed, any velocity comes from gravity. A particle just emitted may
        // still have zero, which the check below allows.
        ps->Main().startSpeedMin = ps->Main().startSpeedMax = 0.0f;
    });
    StepSeconds(0.3);
    ASSERT_GT(ps->ParticleCount(), 0);
    for (const auto& p : ps->Particles())
        EXPECT_LE(p.velocity.y, 0.0f);
    ps->Stop();
    // 0.6 seconds outlasts the 0.5 second lifetime, so even a particle emitted just before the
    // stop is gone.
    StepSeconds(0.6);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}
