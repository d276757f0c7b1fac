/*
 * Builds the creature in one pass and gives it its sounds in a second. Build places the model,
 * then adds navigation, audio, colliders, lamp and roaming; body parts are found by joint path.
 * Link has to come after Build, because it fills in the WM_Roaming that Build adds.
 */
#include "scenes/prefabs/WickmawPrefab.h"

#include "content/SoundLibrary.h"
#include "creatures/WM_Lamp.h"
#include "creatures/WM_Roaming.h"
#include "models/LanternModel.h"
#include "models/RigPaths.h"
#include "models/WickmawModel.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "scenes/SpatialSource.h"

#include <string>

namespace {
using R = RigPaths;

// Gives null for a missing joint, so that part goes without its collider or lamp instead of having
// it attached to the root.
SceneObject* Joint(SceneObject& root, const std::string& path) {
    Transform* t = root.GetTransform().Find(path);
    return t ? &t->GetObject() : nullptr;
}

// Colliders that follow the joints they sit on, so the creature can be hit wherever it is drawn.
void AddColliders(SceneObject& creature) {
    // Legs and hips, from the ground up.
    creature.AddComponent<CapsuleCollider>(0.6f, 2.4f, Vector3{0.0f, 1.2f, 0.0f});
    if (SceneObject* spine = Joint(creature, R::kSpine))
        spine->AddComponent<CapsuleCollider>(0.55f, 2.0f, Vector3{0.0f, 0.9f, -0.05f});
    if (SceneObject* head = Joint(creature, R::kHead))
        head->AddComponent<SphereCollider>(0.42f, Vector3{0.0f, 0.1f, 0.25f});
    // The limb shapes are centred at negative Y because each limb hangs down from its joint.
    for (char side : {'L', 'R'}) {
        if (SceneObject* arm = Joint(creature, R::Arm(side)))
            arm->AddComponent<CapsuleCollider>(0.18f, 1.4f, Vector3{0.0f, -0.6f, 0.0f});
        if (SceneObject* forearm = Joint(creature, R::Forearm(side)))
            forearm->AddComponent<CapsuleCollider>(0.14f, 1.5f, Vector3{0.0f, -0.65f, 0.0f});
        if (SceneObject* hand = Joint(creature, R::Hand(side)))
            hand->AddComponent<SphereCollider>(0.3f, Vector3{0.0f, -0.3f, 0.0f});
    }
}
} // namespace

SceneObject& WickmawPrefab::Build(SceneObject& parent, const Vector3& at, float yaw,
                                  const std::vector<Vector3>& circuit) {
    Scene& scene = parent.GetScene();
    // The route is the creature's sibling, not its child; otherwise the waypoints would move along
    // with the creature walking towards them.
    SceneObject& route = scene.CreateObject("WickmawWaypoints", &parent.GetTransform());
    SceneObject& creature = WickmawModel::Build(scene, &parent.GetTransform());
    creature.GetTransform().SetPosition(at);
    creature.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});

    NavMeshAgent& agent = creature.AddComponent<NavMeshAgent>();
    // Wider than the 0.6 leg capsule, which leaves 0.2 between the legs and whatever the agent
    // steers around.
    agent.SetRadius(0.8f);
    agent.SetHeight(4.0f);
    // Heard well before it comes out of the dark.
    SpatialSource::Add(creature, 10.0f, 160.0f);
    AddColliders(creature);

    WM_Lamp& lamp = creature.AddComponent<WM_Lamp>();
    if (SceneObject* lantern = Joint(creature, R::Hand('R') + "/Lamp")) {
        // Hangs below the grip: 0.62 high and centred at -0.3, it reaches from 0.01 down to -0.61.
        lantern->AddComponent<BoxCollider>(Vector3{0.3f, 0.62f, 0.3f}, Vector3{0.0f, -0.3f, 0.0f});
        LanternModel::AddFlameLight(*lantern, 2.0f, 9.0f);
        lamp.lampEmission = Joint(*lantern, "LampGlow");
    }
    WM_Roaming& roaming = creature.AddComponent<WM_Roaming>();
    // Keeps the circuit's order, with names counted from 1: circuit[0] becomes WP1. An empty
    // circuit leaves the roaming without waypoints.
    for (size_t i = 0; i < circuit.size(); ++i) {
        SceneObject& waypoint = scene.CreateObject("WP" + std::to_string(i + 1), &route.GetTransform());
        waypoint.GetTransform().SetPosition(circuit[i]);
        roaming.waypoints.emplace_back(&waypoint);
    }
    return creature;
}

void WickmawPrefab::Link(SceneObject& creature, SoundLibrary* sounds) {
    WM_Roaming* roaming = creature.GetComponent<WM_Roaming>();
    if (!roaming || !sounds) return;
    roaming->walkClip = sounds->Get("WickmawWalk");
    roaming->screamClip = sounds->Get("WickmawScream");
    // The steps are appended, not replaced, so call Link once per creature; a second call would
    // list all four twice.
    for (const char* step : {"WickmawStep_1", "WickmawStep_2", "WickmawStep_3", "WickmawStep_4"})
        roaming->footSteps.push_back(sounds->Get(step));
}
