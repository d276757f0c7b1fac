#include "scenes/prefabs/EnemyPrefab.h"

#include "content/SoundLibrary.h"
#include "creatures/Enemy.h"
#include "creatures/EnemyKillCam.h"
#include "creatures/LineOfSight.h"
#include "level/LevelSession.h"
#include "models/HumanoidModel.h"
#include "models/RigPaths.h"
#include "platform/audio/AudioListener.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "player/CameraShakerCalling.h"
#include "scenes/SpatialSource.h"

#include <string>

namespace {
// Where the eyes sit in the head joint's space.
constexpr Vector3 kEyes{0.0f, 0.15f, 0.1f};

SceneObject& Child(SceneObject& root, const std::string& path) {
    Transform* t = root.GetTransform().Find(path);
    return t ? t->GetObject() : root;
}

void AddSenses(SceneObject& enemy, Enemy& brain) {
    Scene& scene = enemy.GetScene();
    SceneObject& eyes = scene.CreateObject("Eyes", &Child(enemy, RigPaths::kHead).GetTransform());
    eyes.GetTransform().SetLocalPosition(kEyes);
    LineOfSight& sight = enemy.AddComponent<LineOfSight>();
    sight.eyesPoint = &eyes;
    sight.maxRadius = EnemyPrefab::kSightRange;

    // The kill camera glides in within the half second before the hit and stops close in front of the
    // face, a little below the eyes: the attack brings the face down into it.
    SceneObject& camObject = scene.CreateObject("KillCam", &enemy.GetTransform());
    Camera& camera = camObject.AddComponent<Camera>();
    camera.SetFieldOfView(55.0f);
    camera.SetNearClipPlane(0.05f);
    camera.SetFarClipPlane(400.0f);
    camera.SetClearFlags(CameraClearFlags::Skybox);
    camera.SetDepth(2.0f);
    // The player's ears go with the player; the kill is heard from here.
    camObject.AddComponent<AudioListener>();
    camObject.SetActive(false);
    EnemyKillCam& killCam = enemy.AddComponent<EnemyKillCam>();
    killCam.deathCam = &camera;
    killCam.enemyEyes = &eyes;
    killCam.enemyBase = &enemy;
    killCam.posLerpSpeed = 8.0f;
    killCam.rotLerpSpeed = 10.0f;
    killCam.animRange = 1.6f;
    killCam.posOffset = {0.0f, 1.6f, 0.0f};
    brain.killCam = &killCam;
}
} // namespace

SceneObject& EnemyPrefab::Build(SceneObject& parent, const Vector3& at, float yaw,
                                SceneObject& waypointParent) {
    SceneObject& enemy = HumanoidModel::Build(parent.GetScene(), &parent.GetTransform());
    enemy.SetName("Enemy");
    enemy.GetTransform().SetPosition(at);
    enemy.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});

    NavMeshAgent& agent = enemy.AddComponent<NavMeshAgent>();
    agent.SetRadius(0.4f);
    agent.SetHeight(2.0f);
    // Heavy footfalls heard from far across the sand; the chase music carries over the same source.
    SpatialSource::Add(enemy, 6.0f, 120.0f, 0.8f);
    // The whole body, head and eyes included: a hit anywhere counts, and the sight line starts inside it.
    enemy.AddComponent<CapsuleCollider>(0.36f, 2.25f, Vector3{0.0f, 1.125f, 0.0f});

    CameraShakerCalling& shake = enemy.AddComponent<CameraShakerCalling>();
    shake.magnitude = 0.6f;
    shake.roughness = 3.0f;
    shake.fadein = 0.05f;
    shake.fadeout = 0.35f;
    Enemy& brain = enemy.AddComponent<Enemy>();
    brain.camShake = &shake;
    brain.waypointParent = &waypointParent;
    AddSenses(enemy, brain);
    return enemy;
}

void EnemyPrefab::Link(SceneObject& enemy, SceneObject& player, SoundLibrary* sounds) {
    Enemy* brain = enemy.GetComponent<Enemy>();
    EnemyKillCam* killCam = enemy.GetComponent<EnemyKillCam>();
    if (!brain || !killCam) return;
    brain->playerTarget = &player;
    if (LineOfSight* sight = enemy.GetComponent<LineOfSight>()) sight->targetPoint = &player;
    killCam->playerCam = player.GetComponentInChildren<Camera>(true);
    Ref<EnemyKillCam> camRef = killCam;
    killCam->onPlayerDead = [camRef] {
        if (EnemyKillCam* cam = camRef.Get())
            cam->Invoke([&session = LevelSession::Of(cam->GetObject().GetScene().GetEngine())] { session.Fail(); },
                        kFailPanelDelay);
    };
    if (!sounds) return;
    brain->chaseClip = sounds->Get("EnemyChase");
    brain->screamClip = sounds->Get("EnemyScream_1");
    for (const char* step : {"EnemyStep_1", "EnemyStep_2", "EnemyStep_3", "EnemyStep_4"})
        brain->footSteps.push_back(sounds->Get(step));
}
