#include "platform/nav/NavFixtures.h"
#include "scenes/LevelFlowFixture.h"

#include "creatures/DummyLamp.h"
#include "creatures/WM_Lamp.h"
#include "creatures/WM_Roaming.h"
#include "level/LevelFinishTrigger.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/ParticleSystem.h"

#include <string>
#include <vector>

namespace {
constexpr double kFrame = 1.0 / 60.0 + 1e-6;

// The level flow's bare gameplay scene (with its finish point in level 9) on a flat navigation mesh, with a
// Wickmaw and a dummy lamp standing outside the level props, so they take part in every level.
class Wickmaw : public LevelFlowFixture {
protected:
    Wickmaw() {
        withStory = true;
        engine.Scenes().Register("GamePlay", [this](Scene& s) {
            Build(s);
            ASSERT_TRUE(s.GetEngine().Subsystems().Get<NavMesh>().Bake(NavFixtures::Plane()));
            for (SceneObject* root : s.RootObjects())
                if (auto* clips = root->GetComponent<AudioClipSources>())
                    ClipTable::Fill(*clips, ClipTable::Library(engine), {"WickmawShot"});
            BuildCreature(s);
            BuildLamp(s);
            CastStoryRoles(s, LevelSession::Of(engine).Row().story, LevelSession::Of(engine));
        });
    }

    void BuildCreature(Scene& s) {
        SceneObject& creature = s.CreateObject("Wickmaw");
        creature.AddComponent<Animator>();
        creature.AddComponent<NavMeshAgent>();
        creature.AddComponent<AudioSource>().SetPlayOnAwake(false);
        SceneObject& glow = s.CreateObject("LampGlow", &creature.GetTransform());
        creature.AddComponent<WM_Lamp>().lampEmission = &glow;
        WM_Roaming& roaming = creature.AddComponent<WM_Roaming>();
        for (size_t i = 0; i < circuit.size(); ++i) {
            SceneObject& wp =
                s.CreateObject("WP" + std::to_string(i), &s.CreateObject("Route").GetTransform());
            wp.GetTransform().SetPosition(circuit[i]);
            roaming.waypoints.emplace_back(&wp);
        }
        roaming.walkClip = Tone("Walk");
        roaming.screamClip = Tone("Scream");
    }
    void BuildLamp(Scene& s) {
        SceneObject& lamp = s.CreateObject("DummyLamp");
        lamp.GetTransform().SetPosition({-10.0f, 0.0f, -10.0f});
        lamp.AddComponent<AudioSource>().SetPlayOnAwake(false);
        DummyLamp& dummy = lamp.AddComponent<DummyLamp>();
        SceneObject& glass = s.CreateObject("Lamp", &lamp.GetTransform());
        AudioSource& hum = glass.AddComponent<AudioSource>();
        hum.SetClip(Tone("Hum"));
        hum.SetLoop(true);
        dummy.rootSource = &hum;
        dummy.emmisionObj = &s.CreateObject("LampGlow", &glass.GetTransform());
        dummy.particles = {&glass.AddComponent<ParticleSystem>()};
        dummy.particles[0]->Main().playOnAwake = false;
    }
    static std::shared_ptr<AudioClip> Tone(const char* name) {
        return AudioClip::Create(name, 1, std::vector<float>(4800, 0.1f));
    }

    WM_Roaming& Creature() { return *Obj("Wickmaw")->GetComponent<WM_Roaming>(); }
    DummyLamp& Lamp() { return *Obj("DummyLamp")->GetComponent<DummyLamp>(); }
    int Count(const std::string& line) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.line == line; }));
    }
    /// The `creature waypoint` events as "reached>next".
    std::vector<std::string> Legs() const {
        std::vector<std::string> legs;
        for (const std::string& line : Lines("creature"))
            if (line.rfind("creature Wickmaw waypoint ", 0) == 0) {
                std::string rest = line.substr(std::string("creature Wickmaw waypoint ").size());
                legs.push_back(rest.replace(rest.find(' '), 1, ">"));
            }
        return legs;
    }

    std::vector<Vector3> circuit{{0.0f, 0.0f, 6.0f}, {6.0f, 0.0f, 6.0f}, {6.0f, 0.0f, 0.0f}};
};
} // namespace

// A, B, C are walked A, B, C, A, ...; with one waypoint it walks there and stays, picking it again and again.
TEST_F(Wickmaw, WalksItsCircuitInOrderFromTheFirstWaypoint) {
    Play(9);
    EXPECT_EQ(Lines("sound").front(), "sound Walk Wickmaw 0") << "its walking loop";
    EXPECT_TRUE(Obj("Wickmaw")->GetComponent<AudioSource>()->Loop());
    StepSeconds(25.0);
    const std::vector<std::string> legs = Legs();
    ASSERT_GE(legs.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(legs.begin(), legs.begin() + 4),
              (std::vector<std::string>{"0>1", "1>2", "2>0", "0>1"}));

    circuit = {{4.0f, 0.0f, 4.0f}};
    events.clear();
    Play(9);
    StepSeconds(8.0);
    EXPECT_TRUE(Legs().empty());
    EXPECT_EQ(Creature().currentWP, 0);
    EXPECT_LT(NavFixtures::FlatDistance(Obj("Wickmaw")->GetTransform().Position(), circuit[0]), 1.0f);
}

// The first hit kills it: the agent stops, the death trigger and the scream, its hint goes and the finish
// point is announced. A second hit adds nothing: one scream, one announcement.
TEST_F(Wickmaw, ASecondHitOnTheDeadCreatureDoesNothing) {
    Play(9);
    StepSeconds(1.0);
    Creature().DoDamage(Vector3::Forward);
    Creature().DoDamage(Vector3::Forward);
    EXPECT_TRUE(Creature().isDead);
    EXPECT_TRUE(Obj("Wickmaw")->GetComponent<NavMeshAgent>()->IsStopped());
    const AudioSource& source = *Obj("Wickmaw")->GetComponent<AudioSource>();
    EXPECT_EQ(source.Clip(), Creature().screamClip);
    EXPECT_FALSE(source.Loop());
    const Vector3 fell = Obj("Wickmaw")->GetTransform().Position();
    StepSeconds(LevelFinishTrigger::kFirstLineAfter + LevelFinishTrigger::kSecondLineAfter + 0.5);
    EXPECT_EQ(Count("sound Scream Wickmaw 0"), 1);
    EXPECT_EQ(Count("creature Wickmaw death"), 1);
    EXPECT_EQ(Count("hint_remove Wickmaw"), 1);
    EXPECT_EQ(Count("hint_add FinishPoint 1"), 1);
    EXPECT_LT(Vector3::Distance(Obj("Wickmaw")->GetTransform().Position(), fell), 0.3f)
        << "it stays where it fell";
}

// The shot lamp goes dark and silent with its burst and the level completes 5 s later; a second hit adds
// no sound, panel or hint removal.
TEST_F(Wickmaw, ASecondHitOnTheShotLampDoesNothing) {
    Play(7);
    EXPECT_EQ(Count("hint_add DummyLamp 1"), 1);
    Obj("Lamp")->GetComponent<AudioSource>()->Play();
    Lamp().DoDamage(Vector3::Forward);
    StepSeconds(1.0);
    Lamp().DoDamage(Vector3::Forward);
    EXPECT_FALSE(Lamp().emmisionObj->ActiveSelf());
    EXPECT_FALSE(Lamp().rootSource->IsPlaying());
    EXPECT_TRUE(Lamp().particles[0]->IsPlaying());
    const Event* shot = Find("sound WickmawShot DummyLamp 0");
    ASSERT_NE(shot, nullptr);
    const double shotAt = shot->gt; // the events recorded later may move the list
    EXPECT_FLOAT_EQ(Obj("DummyLamp")->GetComponent<AudioSource>()->Volume(), DummyLamp::kShotVolume);
    StepSeconds(DummyLamp::kPanelDelay);
    EXPECT_EQ(Count("sound WickmawShot DummyLamp 0"), 1);
    EXPECT_EQ(Count("hint_remove DummyLamp"), 1);
    EXPECT_EQ(Count("panel LevelComplete 1"), 1);
    EXPECT_NEAR(Find("panel LevelComplete 1")->gt - shotAt, DummyLamp::kPanelDelay, kFrame);
}

// The creature's lamp glows in every level but the last.
TEST_F(Wickmaw, TheLampIsDarkOnlyInLevelNine) {
    for (int level = 1; level <= 9; ++level) {
        Play(level);
        Step();
        EXPECT_EQ(Obj("Wickmaw/LampGlow")->ActiveSelf(), level != 9) << "level " << level;
    }
}
