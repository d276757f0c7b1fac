/*
 * Assembles two objects around the same RifleModel: the rifle held in front of the camera and the
 * one lying in the world to be picked up. The held one is built from the inside out: model, layer,
 * muzzle effects and bullet placed from the model's muzzle joint, then the components wired to the
 * player, the camera and that bullet. The lying one gets a list of empty spot objects and starts
 * on the crate. The code here creates and connects; firing, zooming and the choice of a spot
 * belong to the components it adds.
 */
#include "scenes/prefabs/RiflePrefab.h"

#include "content/MeshFactory.h"
#include "content/SoundLibrary.h"
#include "level/ClipTable.h"
#include "models/RifleModel.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Tags.h"
#include "player/CameraShakerCalling.h"
#include "player/firstperson/FirstPersonController.h"
#include "scenes/LayerTree.h"
#include "scenes/SceneLayers.h"
#include "scenes/desert/DesertLayout.h"
#include "scenes/desert/DesertWorld.h"
#include "weapons/PickupSniper.h"
#include "weapons/SniperBullet.h"
#include "weapons/SniperController.h"
#include "weapons/ZoomingAdapter.h"

#include <string>

namespace {
// Where the held rifle sits in front of the eye.
constexpr Vector3 kHeldAt{0.22f, -0.22f, 0.45f};

// Falls back to the root when the path leads nowhere, so the caller always has an object to attach
// to. A joint renamed in the model gives no error: whatever was meant for it ends up at the
// rifle's own origin.
SceneObject& Find(SceneObject& root, const char* path) {
    Transform* t = root.GetTransform().Find(path);
    return t ? t->GetObject() : root;
}

// A hot white-yellow star for a frame or two, then a wisp of grey smoke, both out along the barrel.
void AddMuzzleEffects(Scene& scene, SceneObject& muzzle) {
    // Neither system plays on awake or loops, so nothing shows until a component plays them.
    ParticleSystem& flash = scene.CreateObject("MuzzleFlash", &muzzle.GetTransform()).AddComponent<ParticleSystem>();
    ParticleSystem::Settings& f = flash.Main();
    f.playOnAwake = false;
    f.looping = false;
    f.duration = 0.1f;
    f.emissionRate = 0.0f;
    // The steady rate is zero, so the whole flash is this one burst of 14 at time zero; the cap of
    // 20 leaves room for it.
    f.bursts = {{0.0f, 14}};
    f.startLifetimeMin = 0.04f;
    f.startLifetimeMax = 0.08f;
    f.startSpeedMin = 1.5f;
    f.startSpeedMax = 5.0f;
    f.startSizeMin = 0.06f;
    f.startSizeMax = 0.14f;
    f.sizeAtEnd = 1.8f;
    f.startColor = Color(1.0f, 0.92f, 0.6f, 1.0f);
    f.endColor = Color(1.0f, 0.45f, 0.1f, 0.0f);
    f.coneAngle = 18.0f;
    f.maxParticles = 20;
    f.blend = ParticleBlend::Additive;

    ParticleSystem& smoke = scene.CreateObject("MuzzleSmoke", &muzzle.GetTransform()).AddComponent<ParticleSystem>();
    ParticleSystem::Settings& s = smoke.Main();
    s.playOnAwake = false;
    s.looping = false;
    s.duration = 0.3f;
    s.emissionRate = 0.0f;
    s.bursts = {{0.0f, 6}};
    s.startLifetimeMin = 0.5f;
    s.startLifetimeMax = 0.9f;
    s.startSpeedMin = 0.3f;
    s.startSpeedMax = 0.9f;
    s.startSizeMin = 0.05f;
    s.startSizeMax = 0.1f;
    s.sizeAtEnd = 4.0f;
    // Starts at about a third opacity and ends at none, so the wisp thins out instead of popping
    // away.
    s.startColor = Color(0.75f, 0.72f, 0.68f, 0.35f);
    s.endColor = Color(0.75f, 0.72f, 0.68f, 0.0f);
    s.coneAngle = 30.0f;
    // Drag slows the puff as it leaves, which keeps it hanging near the muzzle.
    s.drag = 1.5f;
    s.maxParticles = 10;
}

// A glowing streak flying at 100 units a second without gravity: a long thin rod from the bullet forward,
// so that from behind it reads as a line running out from the muzzle.
SniperBullet& AddBullet(Scene& scene, SceneObject& rifle, const Vector3& at) {
    constexpr float kStreak = 8.0f;
    SceneObject& bullet = scene.CreateObject("SniperBullet", &rifle.GetTransform());
    bullet.GetTransform().SetLocalPosition(at);
    // Set on the bullet here and on the streak below, as each object has a layer of its own.
    bullet.SetLayer(Layers::kIgnoreRaycast);
    auto glow = std::make_shared<Material>("Unlit", Color(1.0f, 0.92f, 0.62f, 1.0f));
    SceneObject& streak = scene.CreateObject("Tracer", &bullet.GetTransform());
    streak.SetLayer(Layers::kIgnoreRaycast);
    // The rod is centred on its own origin, so moving it by half its length, 4 units, makes it
    // reach from 0 to 8 ahead of the bullet. Change the length through kStreak, which feeds both
    // this offset and the mesh.
    streak.GetTransform().SetLocalPosition({0.0f, 0.0f, kStreak * 0.5f});
    // The cylinder stands along Y; a quarter turn about X lays it along the bullet's forward axis.
    streak.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    streak.AddComponent<MeshRenderer>(MeshFactory::Cylinder(0.012f, kStreak, 6), glow).SetCastShadows(false);
    bullet.AddComponent<BoxCollider>(Vector3(0.02f, 0.02f, 0.1f));
    Rigidbody& body = bullet.AddComponent<Rigidbody>(0.01f);
    body.SetUseGravity(false);
    SniperBullet& shot = bullet.AddComponent<SniperBullet>();
    // A velocity change ignores mass, so the body's weight has no say in how fast the shot flies.
    shot.forceMode = ForceMode::VelocityChange;
    return shot;
}

// Position and heading are set in world space after parenting, so `at` and `yaw` mean the same
// under any parent.
SceneObject& Spot(Scene& scene, SceneObject& parent, const char* name, const Vector3& at, float yaw) {
    SceneObject& spot = scene.CreateObject(name, &parent.GetTransform());
    spot.GetTransform().SetPosition(at);
    spot.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    return spot;
}
} // namespace

SceneObject& BuildHeldRifle(Scene& scene, Transform& holder, Camera& camera,
                            Tessk::FirstPerson::FirstPersonController& player) {
    SoundLibrary& sounds = ClipTable::Library(scene.GetEngine());
    SceneObject& rifle = RifleModel::Build(scene, &holder);
    rifle.GetTransform().SetLocalPosition(kHeldAt);
    // Must run before the bullet is added: run later, it would move the tracer from the
    // ignore-raycast layer to the held-item layer, which the scope's view leaves out.
    SetLayerInTree(rifle, kHeldItemLayer);

    SceneObject& muzzle = Find(rifle, "Pose/Muzzle");
    AddMuzzleEffects(scene, muzzle);
    // The bullet hangs under the rifle and not under the muzzle, so the muzzle's world position is
    // converted into the rifle's space. If Find fell back to the rifle, this gives zero and the
    // bullet sits at the rifle's origin.
    SniperBullet& bullet =
        AddBullet(scene, rifle, rifle.GetTransform().InverseTransformPoint(muzzle.GetTransform().Position()));

    rifle.AddComponent<AudioSource>().SetPlayOnAwake(false);
    // A hard, short kick.
    CameraShakerCalling& recoil = rifle.AddComponent<CameraShakerCalling>();
    recoil.magnitude = 2.5f;
    recoil.roughness = 4.0f;
    recoil.fadein = 0.02f;
    recoil.fadeout = 0.45f;
    recoil.DefaultPosInfluence = Vector3(0.02f, 0.02f, 0.06f);
    // Weighted towards pitch: 2.5 about X is roughly three times the 0.8 of yaw, so the view
    // mainly jumps up or down.
    recoil.DefaultRotInfluence = Vector3(2.5f, 0.8f, 0.5f);

    SniperController& sniper = rifle.AddComponent<SniperController>();
    sniper.firstPerson = &player;
    sniper.playerCam = &camera;
    sniper.sniperBullet = &bullet;
    // Every bit but the held-item layer's. With layer 3, for example, 1 << 3 is 8, and inverting
    // it clears bit 3 alone. Despite the field's name, the set bits are the layers that stay.
    sniper.IgnoreLayerOnZoom = ~(1u << kHeldItemLayer);
    sniper.shootClip = sounds.Get("RifleShot");
    sniper.emptyClip = sounds.Get("RifleEmpty");
    sniper.reloadClip = sounds.Get("RifleReload");
    // About five times closer (a fifth of the player's base view, 12 degrees at 60); the view reaches further
    // than the fog lets anything show.
    const float baseFov = camera.FieldOfView();
    // The unzoomed view and far plane are read from the camera at this moment, so it must have its
    // normal settings before the rifle is built.
    sniper.cameraZooming = {&camera, baseFov, baseFov / 5.0f, camera.FarClipPlane(), 1500.0f};
    // Level 7 is hunted at night, close in: a wider view (22 degrees at 60) that ends in the dark.
    rifle.AddComponent<ZoomingAdapter>().newSettings = {&camera, baseFov, baseFov * 22.0f / 60.0f,
                                                        camera.FarClipPlane(), 500.0f};
    // Switched off last, when every component is in place and wired, so that equipping only has to
    // activate it.
    rifle.SetActive(false);
    return rifle;
}

SceneObject& BuildPickupSniper(Scene& scene, const DesertWorld& world) {
    using L = DesertLayout;
    // Without a story object the parent is null, and the spots and the rifle are created without
    // one.
    Transform* story = world.story ? &world.story->GetTransform() : nullptr;
    SceneObject& spots = scene.CreateObject("RifleSpots", story);
    SceneObject& crate = Spot(scene, spots, "Crate", L::kRifleCrate + Vector3(0.0f, 0.7f, 0.0f), 20.0f);
    std::vector<Ref<SceneObject>> hiding;
    // Into the platform's far corners, against the parapet, where a climber sees it only at the top.
    const Vector3 corners[] = {{-1.7f, L::kTowerHeight, -1.7f}, {-1.7f, L::kTowerHeight, 3.9f}};
    // Both towers must be built before this runs: the names, positions and headings of the hiding
    // spots all come from their roots.
    for (const DesertWorld::Tower* tower : {&world.watchTower, &world.whistleTower}) {
        const Transform& t = tower->root->GetTransform();
        for (int i = 0; i < 2; ++i) {
            const std::string name = tower->root->Name() + "Corner" + std::to_string(i + 1);
            // The corners are given in the tower's own space, so they turn with it. The extra 45
            // degrees lays the rifle across the corner: a tower turned by 30 gives a yaw of 75.
            hiding.emplace_back(&Spot(scene, spots, name.c_str(), t.TransformPoint(corners[i]),
                                      t.EulerAngles().y + 45.0f));
        }
    }

    SceneObject& rifle = scene.CreateObject("PickupSniper", story);
    rifle.SetLayer(kInteractionLayer);
    // The long side follows X, as the barrel does. A height of 0.25 centred at 0.12 reaches from
    // -0.005 to 0.245, so the box rests at the spot's level.
    rifle.AddComponent<BoxCollider>(Vector3(1.3f, 0.25f, 0.4f), Vector3(0.0f, 0.12f, 0.0f));
    SceneObject& model = RifleModel::Build(scene, &rifle.GetTransform());
    // On its side, barrel along +X.
    model.GetTransform().SetLocalPosition({-0.1f, 0.05f, 0.0f});
    model.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 90.0f});
    // Lying still: no breathing idle.
    if (Animator* animator = model.GetComponent<Animator>()) animator->SetEnabled(false);
    // The root takes over the crate spot's pose and the model follows as its child, keeping the
    // offset and tilt set above.
    rifle.GetTransform().SetPosition(crate.GetTransform().Position());
    rifle.GetTransform().SetRotation(crate.GetTransform().Rotation());
    PickupSniper& pickup = rifle.AddComponent<PickupSniper>();
    pickup.defaultPos = &crate;
    pickup.dynamicPos = std::move(hiding);
    return rifle;
}
