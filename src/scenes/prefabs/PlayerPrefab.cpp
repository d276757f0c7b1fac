#include "scenes/prefabs/PlayerPrefab.h"

#include "audio/Footsteps.h"
#include "content/SoundLibrary.h"
#include "core/GameData.h"
#include "core/PlayerSettings.h"
#include "level/ClipTable.h"
#include "models/DeadBirdModel.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Quaternion.h"
#include "platform/motion/CameraShaker.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/CameraShakerCalling.h"
#include "player/CrosshairGUI.h"
#include "player/ItemHolder.h"
#include "player/PlayerStamina.h"
#include "player/firstperson/FirstPersonController.h"
#include "scenes/LayerTree.h"
#include "scenes/SceneLayers.h"
#include "scenes/desert/GroundMaterials.h"
#include "scenes/prefabs/RiflePrefab.h"
#include "weapons/WeaponSway.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using Tessk::FirstPerson::DynamicFootSteps;
using Tessk::FirstPerson::FirstPersonController;
using Tessk::FirstPerson::Footsteps;

namespace {

constexpr int kCrosshairSize = 16;
constexpr int kCrosshairArm = 2;
const char* const kCrosshairTexture = "Crosshair";

/// A white plus on a clear square, two pixels thick.
std::shared_ptr<Texture> MakeCrosshair() {
    std::vector<uint8_t> rgba(kCrosshairSize * kCrosshairSize * 4, 0);
    int lo = kCrosshairSize / 2 - kCrosshairArm / 2;
    int hi = lo + kCrosshairArm;
    for (int y = 0; y < kCrosshairSize; ++y) {
        for (int x = 0; x < kCrosshairSize; ++x) {
            bool onArm = (x >= lo && x < hi) || (y >= lo && y < hi);
            if (!onArm) continue;
            uint8_t* p = &rgba[(y * kCrosshairSize + x) * 4];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
    return std::make_shared<Texture>(kCrosshairTexture, kCrosshairSize, kCrosshairSize, std::move(rgba));
}

// The held models sway on a holder in front of the eye. The dead bird hangs low in the left hand.
ItemHolder& AddHeldItems(Scene& scene, SceneObject& player, SceneObject& eye, Camera& camera,
                         FirstPersonController& fpc) {
    SceneObject& holder = scene.CreateObject("WeaponHolder", &eye.GetTransform());
    holder.AddComponent<WeaponSway>();
    SceneObject& rifle = BuildHeldRifle(scene, holder.GetTransform(), camera, fpc);
    SceneObject& bird = DeadBirdModel::Build(scene, &holder.GetTransform());
    bird.SetName("DeadBirdModel");
    SetLayerInTree(bird, kHeldItemLayer);
    bird.GetTransform().SetLocalPosition(Vector3(-0.3f, -0.3f, 0.75f));
    bird.GetTransform().SetLocalEulerAngles(Vector3(20.0f, 65.0f, -15.0f));
    bird.GetTransform().SetLocalScale(Vector3(0.8f, 0.8f, 0.8f));
    bird.SetActive(false);
    auto& items = player.AddComponent<ItemHolder>();
    items.allItems.push_back({Items::Sniper, &rifle});
    items.allItems.push_back({Items::DeadBird, &bird});
    return items;
}

std::vector<std::shared_ptr<AudioClip>> Clips(SoundLibrary& sounds, const std::string& family) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 1; i <= 4; ++i)
        clips.push_back(sounds.Get(family + "_" + std::to_string(i)));
    return clips;
}

void AuthorController(FirstPersonController& fpc, SoundLibrary& sounds, float sensitivity) {
    fpc.m_IsWalking = true;
    fpc.m_CanRun = true;
    fpc.m_CanJump = true;
    fpc.m_WalkSpeed = 4.0f;
    fpc.m_RunSpeed = 8.0f;
    fpc.m_RunstepLenghten = 0.7f;
    fpc.m_JumpSpeed = 5.0f;
    fpc.m_StickToGroundForce = 10.0f;
    fpc.m_GravityMultiplier = 2.0f;
    // About 1.8 steps a second walking and 3 running.
    fpc.m_StepInterval = 4.5f;

    // The player's setting as restored at start; the level set-up applies it again through SetSensitivity.
    // At 1.8, ten pixels of mouse motion turn the view by 1.8 degrees.
    fpc.m_MouseLook.XSensitivity = sensitivity;
    fpc.m_MouseLook.YSensitivity = sensitivity;
    fpc.m_MouseLook.MinimumX = -85.0f;
    fpc.m_MouseLook.MaximumX = 85.0f;

    fpc.m_UseFovKick = true;
    fpc.m_FovKick.FOVIncrease = 4.0f;
    fpc.m_FovKick.IncreaseCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    fpc.m_UseHeadBob = true;
    fpc.m_HeadBob.HorizontalBobRange = 0.05f;
    fpc.m_HeadBob.VerticalBobRange = 0.06f;
    // The head rises once per step and sways once per pair of steps.
    fpc.m_HeadBob.VerticaltoHorizontalRatio = 2.0f;
    fpc.m_JumpBob.BobDuration = 0.15f;
    fpc.m_JumpBob.BobAmount = 0.1f;

    fpc.m_StaticFootsteps = false;
    fpc.m_FootstepSounds = Clips(sounds, "Footstep_Sand");
    fpc.m_JumpSound = sounds.Get("Jump");
    fpc.m_LandSound = sounds.Get("Land");
    fpc.m_ExhaustSound = sounds.Get("PlayerPant");
}

} // namespace

SceneObject& BuildPlayer(Scene& scene, const Vector3& feetPosition, float yawDegrees) {
    Engine& engine = scene.GetEngine();
    SoundLibrary& sounds = ClipTable::Library(engine);
    const GroundMaterials& ground = engine.Assets().Get<GroundMaterials>();

    SceneObject& player = scene.CreateObject("Player");
    player.SetTag("Player");
    Transform& body = player.GetTransform();
    // The object's origin is the capsule's centre.
    body.SetPosition(feetPosition + Vector3(0.0f, kPlayerHeight * 0.5f, 0.0f));
    body.SetRotation(Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    player.AddComponent<CharacterController>(kPlayerRadius, kPlayerHeight);

    // The holder takes the camera shake; the camera below it takes the look pitch and the head bob.
    SceneObject& holder = scene.CreateObject("CameraHolder", &body);
    holder.GetTransform().SetLocalPosition(Vector3(0.0f, kPlayerEyeHeight - kPlayerHeight * 0.5f, 0.0f));
    holder.AddComponent<CameraShaker>();
    SceneObject& eye = scene.CreateObject("PlayerCamera", &holder.GetTransform());
    auto& camera = eye.AddComponent<Camera>();
    // The player's base field of view; the run kick and the scope work from it.
    camera.SetFieldOfView(PlayerSettings::Of(engine).Get(PlayerSettings::Value::FieldOfView));
    camera.SetNearClipPlane(0.05f);
    // What the hands hold is drawn over the world, whole even with the face against a wall.
    camera.SetForegroundLayers(1u << kHeldItemLayer);
    eye.AddComponent<AudioListener>();

    auto& source = player.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);

    auto& fpc = player.AddComponent<FirstPersonController>();
    fpc.playerCam = &camera;
    AuthorController(fpc, sounds, engine.Assets().Get<GameData>().Sensitivity);
    fpc.m_UseHeadBob = PlayerSettings::Of(engine).On(PlayerSettings::Value::HeadBob);

    auto& footsteps = player.AddComponent<Footsteps>();
    for (auto [material, family] : {std::pair{ground.Sand, "Footstep_Sand"},
                                    {ground.Stone, "Footstep_Stone"},
                                    {ground.Wood, "Footstep_Wood"}}) {
        DynamicFootSteps set;
        set.physicMaterial = material;
        set.m_FootstepSounds = Clips(sounds, family);
        footsteps.dynamicFootsteps.push_back(std::move(set));
    }

    auto& crosshair = player.AddComponent<CrosshairGUI>();
    crosshair.playerCam = &camera;
    crosshair.default_CrossHair = MakeCrosshair();
    // Registered even without a display, so an offscreen screenshot draws it too.
    engine.Subsystems().Get<Renderer>().RegisterTexture(crosshair.default_CrossHair);

    AddHeldItems(scene, player, eye, camera, fpc);

    player.AddComponent<CameraShakerCalling>();
    // Five seconds of running on a full pool, back to full five seconds after.
    player.AddComponent<PlayerStamina>().UseStamina = true;
    return player;
}
