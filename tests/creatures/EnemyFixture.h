#pragma once

#include "EngineFixture.h"
#include "platform/nav/NavFixtures.h"

#include "audio/AudioManager.h"
#include "creatures/Enemy.h"
#include "creatures/EnemyKillCam.h"
#include "creatures/LineOfSight.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/motion/CameraShaker.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "player/CameraShakerCalling.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

/// What the enemy fixture builds; change a field before Spawn.
struct EnemySetup {
    NavMeshBuildInput ground = NavFixtures::Plane();
    Vector3 enemyAt{5.0f, 0.0f, 0.0f};
    Vector3 playerAt{-15.0f, 0.9f, -15.0f};
    std::vector<Vector3> waypoints{{5.0f, 0.0f, 10.0f}, {12.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, -10.0f}};
    /// Run before the enemy wakes: its settings, more objects.
    std::function<void(Enemy&)> author;
    std::function<void(Scene&)> extra;
};

/// One enemy on a flat navigation mesh (the 40 x 40 plane unless a test bakes another), with a player
/// (tag "Player", a capsule collider, a camera under a camera shaker) and a root of waypoints. The enemy has
/// its agent, an animator without states (it keeps the triggers), an audio source, a kill camera, a camera
/// shake and its sight. The `enemy` trace events are kept as text, "state isWalking", "sighting", ...
class EnemyFixture : public EngineFixture {
protected:
    using Setup = EnemySetup;

    EnemyFixture() {
        AudioManager::IsSfxOn = AudioManager::IsMusicOn = true;
        engine.Trace().AddListener([this](const TraceEvent& e) {
            if (e.kind == "enemy") states.push_back(Describe(e));
        });
    }

    /// Loads the scene and runs its first frame: the enemy has started walking.
    void Spawn(Setup setup = {}) {
        states.clear();
        LoadAndStep("Creatures" + std::to_string(++loads), [this, setup](Scene& s) {
            ASSERT_TRUE(s.GetEngine().Subsystems().Get<NavMesh>().Bake(setup.ground));
            SceneObject& p = s.CreateObject("Player");
            p.SetTag("Player");
            p.GetTransform().SetPosition(setup.playerAt);
            p.AddComponent<CapsuleCollider>(0.4f, 1.8f);
            SceneObject& holder = s.CreateObject("CameraHolder", &p.GetTransform());
            holder.AddComponent<CameraShaker>();
            SceneObject& eye = s.CreateObject("PlayerCamera", &holder.GetTransform());
            eye.GetTransform().SetLocalPosition({0.0f, 0.7f, 0.0f});
            Camera& playerCam = eye.AddComponent<Camera>();
            player = &p;

            SceneObject& root = s.CreateObject("Waypoints");
            for (size_t i = 0; i < setup.waypoints.size(); ++i)
                s.CreateObject(std::string(1, char('A' + i)), &root.GetTransform())
                    .GetTransform()
                    .SetPosition(setup.waypoints[i]);

            SceneObject& e = s.CreateObject("Enemy");
            e.GetTransform().SetPosition(setup.enemyAt);
            e.AddComponent<NavMeshAgent>();
            e.AddComponent<Animator>();
            e.AddComponent<AudioSource>().SetPlayOnAwake(false);
            SceneObject& eyes = s.CreateObject("Eyes", &e.GetTransform());
            eyes.GetTransform().SetLocalPosition({0.0f, 1.8f, 0.2f});
            SceneObject& camObject = s.CreateObject("KillCam", &e.GetTransform());
            Camera& deathCam = camObject.AddComponent<Camera>();
            camObject.SetActive(false);
            EnemyKillCam& cam = e.AddComponent<EnemyKillCam>();
            cam.deathCam = &deathCam;
            cam.playerCam = &playerCam;
            cam.enemyEyes = &eyes;
            cam.enemyBase = &e;
            cam.posLerpSpeed = 5.0f;
            cam.rotLerpSpeed = 5.0f;
            cam.animRange = 1.0f;
            cam.posOffset = {0.0f, 1.7f, 0.0f};
            CameraShakerCalling& shake = e.AddComponent<CameraShakerCalling>();
            Enemy& enemyRef = e.AddComponent<Enemy>();
            enemyRef.playerTarget = &p;
            enemyRef.waypointParent = &root;
            enemyRef.killCam = &cam;
            enemyRef.camShake = &shake;
            enemyRef.fleeRadius = 15.0f;
            enemyRef.chaseClip = Tone("Chase");
            enemyRef.screamClip = Tone("Scream");
            enemyRef.footSteps = {Tone("Step")};
            LineOfSight& sight = e.AddComponent<LineOfSight>();
            sight.targetPoint = &p;
            sight.eyesPoint = &eyes;
            if (setup.author) setup.author(enemyRef);
            if (setup.extra) setup.extra(s);
            enemy = &enemyRef;
        });
    }

    static std::shared_ptr<AudioClip> Tone(const char* name) {
        return AudioClip::Create(name, 1, std::vector<float>(4800, 0.1f));
    }
    static std::string Describe(const TraceEvent& e) {
        std::string line = std::get<std::string>(*e.Field("event"));
        if (const TraceValue* trigger = e.Field("trigger")) line += " " + std::get<std::string>(*trigger);
        return line;
    }

    NavMeshAgent& Agent() { return *enemy->GetComponent<NavMeshAgent>(); }
    AudioSource& Source() { return *enemy->GetComponent<AudioSource>(); }
    Camera& KillCamera() { return *enemy->GetComponent<EnemyKillCam>()->deathCam; }
    Vector3 EnemyAt() { return enemy->GetTransform().Position(); }
    /// Steps until `done` holds or `seconds` of game time have passed; whether it held.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine.Time().Time() + seconds;
        while (!done() && engine.Time().Time() < end)
            Step();
        return done();
    }
    bool Saw(const std::string& line) const {
        return std::find(states.begin(), states.end(), line) != states.end();
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(states.begin(), states.end(), line));
    }

    int loads = 0;
    Enemy* enemy = nullptr;
    SceneObject* player = nullptr;
    std::vector<std::string> states;
};
