#include "scenes/prefabs/BirdsPrefab.h"

#include "content/SoundLibrary.h"
#include "creatures/BirdCalls.h"
#include "creatures/BirdsController.h"
#include "creatures/FlyingBird.h"
#include "creatures/PickupBird.h"
#include "level/ClipTable.h"
#include "models/BirdModel.h"
#include "models/DeadBirdModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/motion/PathContainer.h"
#include "platform/motion/SplineMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "scenes/KeepUpright.h"
#include "scenes/SceneLayers.h"
#include "scenes/desert/DesertLayout.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
constexpr int kFlockSize = 5;
constexpr float kRoamingSpeed = 8.0f;
constexpr float kDeadBirdRadius = 0.25f;
// The middle of the hunting ground, high over the dunes south-east of the camp.
constexpr Vector3 kFlockCentre{36.0f, 18.0f, -52.0f};

struct Loop {
    Vector3 centre;
    float radius;
};
// Loops that keep the birds 40 to 80 units from the camp and 14 to 22 up: in rifle range, well above the
// towers, and against the sky over the dunes to a player looking out from the camp.
constexpr Loop kRoaming[] = {
    {{38.0f, 18.0f, -56.0f}, 16.0f},
    {{16.0f, 20.0f, -64.0f}, 13.0f},
    {{56.0f, 16.0f, -36.0f}, 13.0f},
};
// Out past the far dunes, climbing away.
const std::vector<Vector3> kEscapes[] = {
    {{70.0f, 40.0f, -95.0f}, {110.0f, 55.0f, -135.0f}, {140.0f, 70.0f, -160.0f}},
    {{-10.0f, 45.0f, -105.0f}, {-50.0f, 60.0f, -140.0f}, {-80.0f, 75.0f, -165.0f}},
    {{95.0f, 40.0f, -15.0f}, {135.0f, 55.0f, 20.0f}, {165.0f, 70.0f, 45.0f}},
};

PathContainer& Path(Scene& scene, SceneObject& parent, const std::string& name, std::vector<Vector3> points) {
    PathContainer& path = scene.CreateObject(name, &parent.GetTransform()).AddComponent<PathContainer>();
    path.SetWaypoints(std::move(points));
    path.SetSmooth(true);
    return path;
}

// Eight waypoints round the loop, rising and dipping a little as the bird circles.
std::vector<Vector3> Circle(const Loop& loop) {
    std::vector<Vector3> points;
    for (int i = 0; i < 8; ++i) {
        const float a = i * 45.0f * Mathf::kDeg2Rad;
        points.push_back(loop.centre + Vector3(std::cos(a) * loop.radius, (i % 2 ? 2.0f : -2.0f),
                                               std::sin(a) * loop.radius));
    }
    return points;
}

SceneObject& BuildBird(Scene& scene, Transform* parent) {
    SceneObject& bird = BirdModel::Build(scene, parent);
    bird.SetName("FlyingBird");
    scene.CreateObject("HitBox", &bird.GetTransform()).AddComponent<SphereCollider>(0.7f);
    AudioSource& source = bird.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(1.0f);
    source.SetMinDistance(10.0f);
    source.SetMaxDistance(160.0f);
    SplineMover& mover = bird.AddComponent<SplineMover>();
    mover.SetSpeed(kRoamingSpeed);
    mover.SetLoopType(SplineLoopType::Loop);
    mover.SetCloseLoop(true);
    mover.SetMoveToPath(true);
    mover.SetOrientToPath(true);
    bird.AddComponent<FlyingBird>();
    SoundLibrary& sounds = ClipTable::Library(scene.GetEngine());
    bird.AddComponent<BirdCalls>().calls = {sounds.Get("BirdChirp_1"), sounds.Get("BirdChirp_2")};
    return bird;
}

SceneObject& BuildDeadBird(Scene& scene, Transform* parent) {
    SceneObject& dead = scene.CreateObject("PickupBird", parent);
    dead.SetLayer(kInteractionLayer);
    // A ball lands on the dunes' slopes where a box can slip through them. Drag keeps the fall slow enough for
    // the ground to catch it, and the stiff spin damping keeps it from rolling away.
    dead.AddComponent<SphereCollider>(kDeadBirdRadius);
    Rigidbody& body = dead.AddComponent<Rigidbody>(0.8f);
    body.SetDrag(1.0f);
    body.SetAngularDrag(50.0f);
    SceneObject& model = DeadBirdModel::Build(scene, &dead.GetTransform());
    model.AddComponent<KeepUpright>().offset = {0.0f, 0.1f - kDeadBirdRadius, 0.0f};
    dead.AddComponent<PickupBird>();
    return dead;
}
} // namespace

SceneObject& BuildBirds(Scene& scene, SceneObject& props) {
    SceneObject& object = scene.CreateObject("BirdsController", &props.GetTransform());
    BirdsController& birds = object.AddComponent<BirdsController>();
    birds.NumberOfBirds = kFlockSize;
    birds.FlyingBird = Prefab(BuildBird, kFlockCentre);
    birds.DeadBirdDummy = Prefab(BuildDeadBird, DesertLayout::kCamp);
    for (size_t i = 0; i < std::size(kRoaming); ++i)
        birds.roamingPath.emplace_back(&Path(scene, object, "RoamingPath" + std::to_string(i + 1), Circle(kRoaming[i])));
    for (size_t i = 0; i < std::size(kEscapes); ++i)
        birds.fleePath.emplace_back(&Path(scene, object, "FleePath" + std::to_string(i + 1), kEscapes[i]));
    return object;
}
