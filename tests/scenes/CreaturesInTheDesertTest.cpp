#include "EngineFixture.h"

#include "audio/AudioManager.h"
#include "core/GameData.h"
#include "creatures/DummyLamp.h"
#include "creatures/Enemy.h"
#include "creatures/WM_Roaming.h"
#include "level/EnvironmentHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/GamePlayScene.h"
#include "weapons/IDamageable.h"

#include <string>
#include <vector>

namespace {
// The gameplay scene at a level, its first frames run.
class CreaturesInTheDesert : public EngineFixture {
protected:
    CreaturesInTheDesert() {
        AudioManager::IsSfxOn = AudioManager::IsMusicOn = true;
        engine.Scenes().Register("GamePlay", GamePlayScene::Build);
        engine.Trace().AddListener([this](const TraceEvent& e) {
            if (e.kind == "hint_add") hints.push_back(std::get<std::string>(*e.Field("type")));
        });
    }
    ~CreaturesInTheDesert() override { EnvironmentHandler::UseDayLight = true; }

    void Play(int level) {
        hints.clear();
        engine.Assets().Get<GameData>().SelectedLevel = level;
        engine.Scenes().LoadScene("GamePlay");
        Step(3);
    }
    SceneObject& Obj(const std::string& path) {
        SceneObject* o = engine.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    const NavMesh& Nav() { return engine.Subsystems().Get<NavMesh>(); }
    /// Each waypoint lies within `closeDistance` of the mesh it is walked on, and each leg of the circuit,
    /// from `start`, has a complete path.
    void ExpectWalkable(const Vector3& start, const std::vector<Ref<SceneObject>>& circuit, float closeDistance) {
        Vector3 from = start;
        for (const Ref<SceneObject>& wp : circuit) {
            const Vector3 at = wp->GetTransform().Position();
            const std::optional<Vector3> ground = Nav().SamplePosition(at, 3.0f);
            ASSERT_TRUE(ground) << wp->Name();
            EXPECT_LT(Vector3::Distance(*ground, at), closeDistance * 0.5f) << wp->Name() << " is off the ground";
            EXPECT_EQ(Nav().CalculatePath(from, at).status, NavMeshPathStatus::Complete) << "to " << wp->Name();
            from = at;
        }
        EXPECT_EQ(Nav().CalculatePath(from, circuit.front()->GetTransform().Position()).status,
                  NavMeshPathStatus::Complete)
            << "round again";
    }
    /// A ray from 3 units in front of `body` at the part, toward it, hits something whose damageable is
    /// `target`.
    void ExpectHitCounts(SceneObject& part, const SceneObject& body, const IDamageable* target) {
        const Vector3 at = part.GetTransform().Position();
        const Vector3 from = at + body.GetTransform().Forward() * 3.0f;
        const std::optional<RaycastHit> hit = engine.Subsystems().Get<PhysicsWorld>().Linecast(from, at);
        ASSERT_TRUE(hit && hit->collider) << part.Path() << " has nothing to hit";
        EXPECT_EQ(hit->collider->GetObject().GetComponentInParent<IDamageable>(), target) << part.Path();
    }

    std::vector<std::string> hints;
};
} // namespace

// Level 7: the dummy lamp hangs lit and humming, its hint in the slot after the rifle's.
TEST_F(CreaturesInTheDesert, LevelSevenHasTheDummyLampLitAndHumming) {
    Play(7);
    DummyLamp& lamp = *Obj("Level7/Props/DummyLamp").GetComponent<DummyLamp>();
    EXPECT_TRUE(lamp.emmisionObj->ActiveInHierarchy());
    ASSERT_TRUE(lamp.rootSource);
    EXPECT_TRUE(lamp.rootSource->IsPlaying());
    EXPECT_EQ(lamp.rootSource->Clip()->Name(), "LampHum");
    EXPECT_GT(lamp.rootSource->SpatialBlend(), 0.9f);
    EXPECT_GE(lamp.rootSource->MaxDistance(), 100.0f) << "heard out over the dunes";
    EXPECT_EQ(hints, std::vector<std::string>{"DummyLamp"});
    const IDamageable* target = &lamp;
    for (const char* part : {"Level7/Props/DummyLamp/Lamp", "Level7/Props/DummyLamp/Post"})
        ExpectHitCounts(Obj(part), Obj("Level7/Props/DummyLamp"), target);
}

// Level 8: the enemy walks its circuit round the house and the camp; a hit anywhere on it counts.
TEST_F(CreaturesInTheDesert, LevelEightsEnemyWalksAWalkableCircuit) {
    Play(8);
    SceneObject& body = Obj("Level8/Props/Enemy");
    Enemy& enemy = *body.GetComponent<Enemy>();
    EXPECT_EQ(enemy.currentState, Enemy::kWalking);
    EXPECT_EQ(enemy.waypoints.size(), 6u);
    EXPECT_EQ(enemy.footSteps.size(), 4u);
    ASSERT_TRUE(enemy.chaseClip);
    EXPECT_EQ(enemy.chaseClip->Name(), "EnemyChase");
    EXPECT_TRUE(enemy.playerTarget);
    ExpectWalkable(body.GetTransform().Position(), enemy.waypoints, enemy.closeDistance);
    for (const char* part : {"Hips", "Hips/Spine", "Hips/Spine/Neck/Head", "Hips/LegL/ShinL"})
        ExpectHitCounts(Obj(std::string("Level8/Props/Enemy/") + part), body, &enemy);
}

// Level 9: the Wickmaw roams with its lamp dark and its hint; its circuit is walkable and a hit anywhere,
// the lamp in its hand too, counts.
TEST_F(CreaturesInTheDesert, LevelNinesWickmawRoamsAWalkableCircuitWithItsLampDark) {
    Play(9);
    SceneObject& body = Obj("Level9/Props/Wickmaw");
    WM_Roaming& creature = *body.GetComponent<WM_Roaming>();
    EXPECT_EQ(hints, std::vector<std::string>{"Wickmaw"});
    EXPECT_FALSE(Obj("Level9/Props/Wickmaw/Hips/Spine/ArmR/ForearmR/HandR/Lamp/LampGlow").ActiveSelf());
    const AudioSource& source = *body.GetComponent<AudioSource>();
    EXPECT_EQ(source.Clip()->Name(), "WickmawWalk");
    EXPECT_TRUE(source.IsPlaying());
    ExpectWalkable(body.GetTransform().Position(), creature.waypoints, creature.closeDistance);
    const std::string root = "Level9/Props/Wickmaw/", arm = root + "Hips/Spine/ArmR/ForearmR";
    for (const std::string& part : {root + "Hips", root + "Hips/Spine/Neck/Head", arm, arm + "/HandR/Lamp",
                                    root + "Hips/LegR/ShinR"})
        ExpectHitCounts(Obj(part), body, &creature);
}
