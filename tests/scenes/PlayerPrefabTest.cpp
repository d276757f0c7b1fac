/*
 * Builds the player through BuildPlayer and checks the finished object: its capsule, camera rig,
 * footstep sets, crosshair and items. Both tests store the settings first, then load a scene whose
 * callback builds the player, and only then read the components, because the build and the
 * start-up code have to see those settings. The second test goes on to change a setting after the
 * build, to show which value a shake follows.
 */
#include "EngineFixture.h"

#include "audio/Footsteps.h"
#include "core/GameData.h"
#include "core/PlayerSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/motion/CameraShaker.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "player/CameraShakerCalling.h"
#include "player/CrosshairGUI.h"
#include "player/ItemHolder.h"
#include "player/firstperson/FirstPersonController.h"
#include "scenes/desert/GroundMaterials.h"
#include "scenes/prefabs/PlayerPrefab.h"

using namespace Tessk::FirstPerson;

class PlayerPrefab : public EngineFixture {};

TEST_F(PlayerPrefab, BuildsTheTaggedPlayerWithItsCameraItemsAndGroundSets) {
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    // Stored before the build, so the sensitivity check further down shows that the value reached
    // the mouse look.
    engine.Assets().Get<GameData>().Sensitivity = 3.0f;
    SceneObject* player = nullptr;
    // The pointer is carried out of the callback so the checks can use it while the scene stays
    // loaded.
    LoadAndStep("S", [&](Scene& s) { player = &BuildPlayer(s, Vector3(1, 2, 3), 90.0f); });

    EXPECT_EQ(engine.FindWithTag("Player"), player);
    EXPECT_EQ(player->Name(), "Player");
    // The position handed to the builder is where the feet go, and the object's own origin sits
    // half a body higher. With a height of 1.8 the y here is 2 + 0.9 = 2.9.
    EXPECT_EQ(player->GetTransform().Position(), Vector3(1, 2 + kPlayerHeight / 2, 3));
    auto* capsule = player->GetComponent<CharacterController>();
    // ASSERT ends the test at a null pointer, where EXPECT would carry on into the lines that
    // dereference it.
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.4f);

    auto* fpc = player->GetComponent<FirstPersonController>();
    ASSERT_NE(fpc, nullptr);
    Camera* cam = fpc->playerCam.Get();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->GetTransform().IsChildOf(player->GetTransform()));
    // Eye height counts from the feet, not from the object's raised origin. The tolerance allows
    // for rounding as positions are summed through the parents.
    EXPECT_NEAR(cam->GetTransform().Position().y, 2 + kPlayerEyeHeight, 1e-4f);
    EXPECT_NE(cam->GetComponent<AudioListener>(), nullptr);
    // The shaker must sit on the camera's direct parent; a node put between the two breaks this
    // lookup and the one in the next test.
    EXPECT_NE(cam->GetTransform().Parent()->GetObject().GetComponent<CameraShaker>(), nullptr);
    EXPECT_EQ(fpc->m_AudioSource.Get(), player->GetComponent<AudioSource>()) << "start-up ran to the end";
    EXPECT_FALSE(fpc->m_StaticFootsteps);
    EXPECT_FLOAT_EQ(fpc->m_MouseLook.XSensitivity, 3.0f) << "the player's own setting";

    const GroundMaterials& ground = engine.Assets().Get<GroundMaterials>();
    auto* steps = player->GetComponent<Footsteps>();
    ASSERT_NE(steps, nullptr);
    // The sets are checked by index, so their order of sand, stone, wood matters as well as their
    // number.
    ASSERT_EQ(steps->dynamicFootsteps.size(), 3u);
    EXPECT_EQ(steps->dynamicFootsteps[0].physicMaterial, ground.Sand);
    EXPECT_EQ(steps->dynamicFootsteps[1].physicMaterial, ground.Stone);
    EXPECT_EQ(steps->dynamicFootsteps[2].physicMaterial, ground.Wood);
    for (auto& set : steps->dynamicFootsteps) {
        ASSERT_EQ(set.m_FootstepSounds.size(), 4u);
        for (auto& clip : set.m_FootstepSounds)
            EXPECT_NE(clip, nullptr);
    }

    auto* crosshair = player->GetComponent<CrosshairGUI>();
    ASSERT_NE(crosshair, nullptr);
    EXPECT_EQ(crosshair->playerCam.Get(), cam);
    ASSERT_NE(crosshair->default_CrossHair, nullptr);
    // Finding the same texture by name shows that the renderer knows it, and not only the
    // crosshair component.
    EXPECT_EQ(renderer.FindTexture(crosshair->default_CrossHair->Name()), crosshair->default_CrossHair);
    EXPECT_NE(player->GetComponent<CameraShakerCalling>(), nullptr);

    auto* items = player->GetComponent<ItemHolder>();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->allItems.size(), 2u);
    // The sniper rifle must not be equipped from the start, so the dead bird below is equipped
    // with the rifle not in hand.
    EXPECT_FALSE(items->isEquiped(Items::Sniper));
    items->Equip(Items::DeadBird);
    EXPECT_TRUE(items->isEquiped(Items::DeadBird));
    // As a child of the camera the item follows the view. Index 1 is the second of the two items
    // counted above.
    EXPECT_TRUE(items->allItems[1].obj->GetTransform().IsChildOf(cam->GetTransform()));
}

// The player's comfort settings as the player is built: the base field of view, which the run kick
// widens from and returns to, no head bob and no camera shake.
TEST_F(PlayerPrefab, ThePlayersFieldOfViewHeadBobAndShakeSettingsShapeTheCamera) {
    PlayerSettings& settings = PlayerSettings::Of(engine);
    // These three are set before the build, since the field of view and head bob are checked
    // without any later change.
    settings.Set(PlayerSettings::Value::FieldOfView, 90.0f);
    settings.Set(PlayerSettings::Value::HeadBob, 0.0f);
    settings.Set(PlayerSettings::Value::CameraShake, 0.0f);
    SceneObject* player = nullptr;
    LoadAndStep("S", [&](Scene& s) { player = &BuildPlayer(s, Vector3(0, 0, 0), 0.0f); });
    auto* fpc = player->GetComponent<FirstPersonController>();
    EXPECT_FLOAT_EQ(fpc->playerCam->FieldOfView(), 90.0f);
    // The kick keeps its own copy of the base angle. If only the camera had 90, the view would
    // settle at another angle after a run.
    EXPECT_FLOAT_EQ(fpc->m_FovKick.originalFov, 90.0f);
    EXPECT_FALSE(fpc->m_UseHeadBob);
    CameraShaker* shaker = fpc->playerCam->GetTransform().Parent()->GetObject().GetComponent<CameraShaker>();
    // At zero strength the call must add no shake at all, rather than one too weak to see.
    player->GetComponent<CameraShakerCalling>()->ShakeCameraInstance();
    EXPECT_EQ(shaker->ActiveShakeCount(), 0);
    // Changed with no rebuild, so the strength has to be looked up when a shake is asked for. A
    // count of exactly 1 also shows that the earlier call left nothing behind.
    settings.Set(PlayerSettings::Value::CameraShake, 1.0f);
    player->GetComponent<CameraShakerCalling>()->ShakeCameraInstance();
    EXPECT_EQ(shaker->ActiveShakeCount(), 1);
}
