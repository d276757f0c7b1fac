/*
 * Drives a rifle with scripted key presses in a small scene and checks its shots, magazine,
 * reload, zoom and look speed. Input reaches the controller frame by frame; the outcome is read
 * from its public fields, the camera, the target's hit list, the traced shots and the recorded HUD
 * calls. Time matters throughout: a zoom switches the camera only after a 0.2 s fade and a shot
 * locks the rifle for 2.3 s, so the tests step just short of or just past those moments before
 * they check.
 */
#include "EngineFixture.h"
#include "level/RecordingHud.h"

#include "core/GameData.h"
#include "core/PlayerSettings.h"
#include "core/SceneHandler.h"
#include "level/CameraFadeX.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/LogRecorder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "player/firstperson/FirstPersonController.h"
#include "weapons/IDamageable.h"
#include "weapons/SniperBullet.h"
#include "weapons/SniperController.h"

#include <vector>

using Tessk::FirstPerson::FirstPersonController;

namespace {
constexpr int kHeldLayer = 9;

// Something the rifle can hurt: records each hit's direction.
struct Target : Behaviour, IDamageable {
    std::vector<Vector3> hits;
    void DoDamage(const Vector3& hitDir) override { hits.push_back(hitDir); }
};

// The player's camera at the origin looking down +Z with the rifle in front of it, the screen fade, a
// target 20 units ahead whose collider sits on a child, and a wall off to the side.
class Rifle : public EngineFixture {
protected:
    Rifle() {
        // The input source and the HUD are registered before the load, because LoadAndStep already
        // runs a frame.
        engine.Subsystems().Get<Input>().AddSource(&keys);
        HudRequests::Register(hud);
        LoadAndStep("GamePlay", [this](Scene& s) {
            s.CreateObject("SceneHandler").AddComponent<SceneHandler>();
            SceneObject& fadeImage = s.CreateObject("FadeImage");
            fadeImage.AddComponent<Image>();
            fadeImage.SetActive(false);
            CameraFadeX& fade = s.CreateObject("CameraFadeX").AddComponent<CameraFadeX>();
            fade.fadeImage = fadeImage.GetComponent<Image>();

            SceneObject& player = s.CreateObject("Player");
            walker = &player.AddComponent<FirstPersonController>();
            // Disabled so that the walking state stays what Run writes into it.
            walker->SetEnabled(false);
            camera = &s.CreateObject("Eye", &player.GetTransform()).AddComponent<Camera>();
            camera->SetFieldOfView(60.0f);

            SceneObject& model = s.CreateObject("Rifle", &camera->GetTransform());
            model.GetTransform().SetLocalPosition({0.2f, -0.2f, 0.4f});
            model.SetLayer(kHeldLayer);
            model.AddComponent<AudioSource>().SetPlayOnAwake(false);
            flash = &s.CreateObject("Flash", &model.GetTransform()).AddComponent<ParticleSystem>();
            // Off at the start, so a playing flash later proves that a shot started it.
            flash->Main().playOnAwake = false;
            SceneObject& shot = s.CreateObject("Bullet", &model.GetTransform());
            shot.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f});
            shot.AddComponent<BoxCollider>(Vector3(0.02f, 0.02f, 0.1f));
            shot.AddComponent<Rigidbody>(0.01f).SetUseGravity(false);
            bullet = &shot.AddComponent<SniperBullet>();
            rifle = &model.AddComponent<SniperController>();
            rifle->firstPerson = walker;
            rifle->playerCam = camera;
            rifle->sniperBullet = bullet;
            rifle->story.fade = &fade;
            // Every layer bit except bit 9, so a zoomed camera drops the held rifle and keeps the
            // rest.
            rifle->IgnoreLayerOnZoom = ~(1u << kHeldLayer);
            // Field of view goes from 60 to 15 and the far clip plane from 1000 to 1500 when
            // zoomed in.
            rifle->cameraZooming = {camera, 60.0f, 15.0f, 1000.0f, 1500.0f};

            SceneObject& bird = s.CreateObject("Bird");
            bird.GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
            target = &bird.AddComponent<Target>();
            SceneObject& body = s.CreateObject("Body", &bird.GetTransform());
            // The camera's straight ray passes 0.3 below the centre of the 0.5 sphere, so it still
            // hits, at z = 20 - sqrt(0.25 - 0.09) = 19.6.
            body.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
            body.AddComponent<SphereCollider>(0.5f);
        });
        engine.Trace().AddListener([this](const TraceEvent& e) {
            // Holds the name of the object hit, or "none" for a miss, so its size counts shots
            // fired whether or not they hit.
            if (e.kind == "shot") shots.push_back(std::get<std::string>(*e.Field("object")));
        });
    }
    // keys and hud are members and are destroyed before the base fixture, so both must be taken
    // out of the registries first.
    ~Rifle() override {
        HudRequests::Unregister(hud);
        engine.Subsystems().Get<Input>().RemoveSource(&keys);
    }

    // Down for one frame.
    void Press(const char* key) {
        // Takes two frames, one down and one up. The released frame lets the next call count as a
        // new press.
        keys.Hold(key);
        Step();
        keys.Release(key);
        Step();
    }
    void Run(bool running) {
        // Running needs all three together: not walking, allowed to run, and some forward input.
        walker->m_IsWalking = !running;
        walker->m_CanRun = true;
        walker->m_Input = Vector2(0.0f, running ? 1.0f : 0.0f);
    }
    // Tells whether the camera has switched, which happens behind the fade; rifle->isZooming flips
    // earlier, on the press itself. Exact comparison works because the field of view is set in one
    // go, not blended.
    bool Zoomed() const { return camera->FieldOfView() == 15.0f; }

    ScriptedInput keys;
    RecordingHud hud;
    FirstPersonController* walker = nullptr;
    Camera* camera = nullptr;
    SniperController* rifle = nullptr;
    SniperBullet* bullet = nullptr;
    ParticleSystem* flash = nullptr;
    Target* target = nullptr;
    std::vector<std::string> shots;
};
} // namespace

TEST_F(Rifle, AHitOnAChildColliderDamagesItsParentAlongTheRayFromTheCamera) {
    Press("Mouse0");
    // Stops the test here on a miss, since hits[0] is read next.
    ASSERT_EQ(target->hits.size(), 1u);
    const Vector3 dir = target->hits[0];
    EXPECT_NEAR(dir.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(dir.z, 1.0f, 1e-3f) << "from the camera towards the hit, straight ahead";
    // The trace names the child that carries the collider, while the damage went to the parent's
    // Target.
    EXPECT_EQ(shots, (std::vector<std::string>{"Body"}));
    // A full magazine holds five, so one shot leaves four.
    EXPECT_EQ(rifle->currentBullets, 4);
    EXPECT_TRUE(flash->IsPlaying());
    EXPECT_TRUE(bullet->GetObject().ActiveSelf()) << "the visible bullet flies";
    // Detached from the rifle, so the flying bullet does not follow the player's movements.
    EXPECT_EQ(bullet->GetTransform().Parent(), nullptr);

    // Out of range: nothing is hit.
    StepSeconds(2.5);
    ASSERT_FALSE(rifle->isReloading);
    EXPECT_EQ(bullet->GetTransform().Parent(), &rifle->GetTransform()) << "restored after the reload";
    // Shorter than the 19.6 units to the sphere, so the same aim now falls short.
    rifle->shootRange = 10;
    Press("Mouse0");
    EXPECT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(shots.back(), "none");
}

// A shot locks the rifle for 1 s before the reload and 1.3 s of reloading: 2.3 s in all.
TEST_F(Rifle, NoShotOrZoomWhileReloadingOrRunning) {
    Press("Mouse0");
    ASSERT_TRUE(rifle->isReloading);
    // Read after Press, so it lies a frame or so later than the shot itself.
    const double shot = engine.Time().UnscaledTime();
    // 0.5 falls in the 1 s wait before the reload; 1.2 and 2.2 fall in the reload, which runs from
    // 1.0 to 2.3.
    for (double after : {0.5, 1.2, 2.2}) {
        // Steps only what is left until the wanted moment, so the frames used by the presses do
        // not add up to a drift.
        StepSeconds(shot + after - engine.Time().UnscaledTime());
        Press("Mouse0");
        Press("Mouse1");
        EXPECT_EQ(shots.size(), 1u) << "reloading takes no input, " << after << " s after the shot";
        EXPECT_FALSE(rifle->isZooming) << after << " s after the shot";
    }
    StepSeconds(shot + 2.35 - engine.Time().UnscaledTime());
    ASSERT_FALSE(rifle->isReloading) << "2.3 s after the shot";

    Run(true);
    Press("Mouse0");
    Press("Mouse1");
    EXPECT_EQ(shots.size(), 1u) << "running takes no input";
    EXPECT_FALSE(rifle->isZooming);
    EXPECT_TRUE(rifle->isRunning);
    Run(false);
    // Fires on the first press after running stops, which shows that the refused input left no
    // lock behind.
    Press("Mouse0");
    EXPECT_EQ(shots.size(), 2u);
}

TEST_F(Rifle, StartingToRunWhileZoomedZoomsOut) {
    Press("Mouse1");
    // 0.3 s outlasts the 0.2 s fade, so the camera has switched by the assertion.
    StepSeconds(0.3);
    ASSERT_TRUE(Zoomed());
    Run(true);
    Step();
    // Only the flag has changed after one frame; the camera follows once the fade has passed.
    EXPECT_FALSE(rifle->isZooming) << "flipped at once";
    StepSeconds(0.3);
    EXPECT_FALSE(Zoomed());
    EXPECT_EQ(hud.calls.calls, (std::vector<std::string>{"scope on", "scope off"}));
}

TEST_F(Rifle, TheZoomSwitchesTheCameraBehindTheFadeAndLeavesTheRifleOutOfView) {
    // Kept so that zooming out can be checked to restore the whole mask, not just the rifle's bit.
    const uint32_t mask = camera->CullingMask();
    Press("Mouse1");
    EXPECT_TRUE(rifle->isZooming);
    EXPECT_FALSE(Zoomed()) << "not before the screen is dark";
    StepSeconds(0.25);
    ASSERT_TRUE(Zoomed());
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 1500.0f);
    EXPECT_EQ(camera->CullingMask() & (1u << rifle->GetObject().Layer()), 0u) << "the rifle is not drawn";
    EXPECT_NE(camera->CullingMask() & (1u << target->GetObject().Layer()), 0u) << "the world is";
    EXPECT_EQ(hud.calls.calls, (std::vector<std::string>{"scope on"}));

    Press("Mouse1");
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 1000.0f);
    EXPECT_EQ(camera->CullingMask(), mask);
    EXPECT_EQ(hud.calls.calls, (std::vector<std::string>{"scope on", "scope off"}));
}

TEST_F(Rifle, AHeldZoomAimsWhileTheControlIsDownAndAPressDuringAReloadAimsOnceItIsOver) {
    // With the mode at 0 the zoom follows the held control instead of toggling on each press.
    PlayerSettings::Of(engine).Set(PlayerSettings::Value::ZoomMode, 0.0f);
    keys.Hold("Mouse1");
    StepSeconds(0.3);
    EXPECT_TRUE(Zoomed());
    keys.Release("Mouse1");
    StepSeconds(0.3);
    EXPECT_FALSE(Zoomed()) << "letting go zooms out";

    Press("Mouse0");
    keys.Hold("Mouse1");
    StepSeconds(1.0);
    EXPECT_FALSE(rifle->isZooming) << "reloading";
    // 1.0 + 1.6 = 2.6 s after the shot: the reload ends at 2.3 and the fade at about 2.5, so the
    // second "scope on" has already been recorded.
    StepSeconds(1.6);
    EXPECT_TRUE(rifle->isZooming) << "still held when the reload ended";
    EXPECT_EQ(hud.calls.calls, (std::vector<std::string>{"scope on", "scope off", "scope on"}));
}

// A second toggle inside the 0.2 s fade cancels the first fade: only the last switch runs, with the state
// as it is then (zoomed out), so the scope never opens.
TEST_F(Rifle, ASecondToggleDuringTheFadeCancelsTheFirstSwitch) {
    // One frame plus 0.1 s leaves the first fade about halfway when the second press arrives.
    keys.Hold("Mouse1");
    Step();
    keys.Release("Mouse1");
    StepSeconds(0.1);
    Press("Mouse1");
    EXPECT_FALSE(rifle->isZooming);
    // Long enough for both fades, so a first switch that had survived would show up in the HUD
    // calls.
    StepSeconds(0.5);
    EXPECT_FALSE(Zoomed());
    EXPECT_EQ(hud.calls.calls, (std::vector<std::string>{"scope off"}));
}

// Zoomed, the view turns at 0.45 of the player's sensitivity; zoomed out, by the button or by the reload, at
// the player's own.
TEST_F(Rifle, TheScopeSlowsTheLookToFortyFivePercentOfTheSetting) {
    // 2.0 * 0.45 = 0.9 while zoomed, on both axes. Zooming in a second time must give 0.9 again,
    // not 0.405, so the factor applies to the setting and not to the current value.
    engine.Assets().Get<GameData>().Sensitivity = 2.0f;
    auto expectLook = [&](float sensitivity, const char* when) {
        EXPECT_FLOAT_EQ(walker->m_MouseLook.XSensitivity, sensitivity) << when;
        EXPECT_FLOAT_EQ(walker->m_MouseLook.YSensitivity, sensitivity) << when;
    };
    Press("Mouse1");
    StepSeconds(0.3);
    ASSERT_TRUE(Zoomed());
    expectLook(0.9f, "zoomed in");
    Press("Mouse1");
    StepSeconds(0.3);
    ASSERT_FALSE(Zoomed());
    expectLook(2.0f, "zoomed out");
    Press("Mouse1");
    StepSeconds(0.3);
    expectLook(0.9f, "zoomed in again");
    Press("Mouse0");
    // The reload zooms out 1 s after the shot and the fade takes 0.2 s more, so the camera is back
    // at about 1.2 s.
    StepSeconds(1.3);
    ASSERT_FALSE(Zoomed());
    expectLook(2.0f, "zoomed out by the reload");
}

TEST_F(Rifle, FiringWhileZoomedHitsAtOnceAndTheReloadZoomsOutASecondLater) {
    Press("Mouse1");
    StepSeconds(0.3);
    Press("Mouse0");
    EXPECT_EQ(target->hits.size(), 1u);
    // Still inside the 1 s wait, so the player keeps the scope on the target for a moment after
    // firing.
    StepSeconds(0.8);
    EXPECT_TRUE(Zoomed());
    // Now 1.3 s after the shot, past the 1 s wait and the 0.2 s fade.
    StepSeconds(0.5);
    EXPECT_FALSE(Zoomed());
    EXPECT_EQ(hud.calls.calls, (std::vector<std::string>{"scope on", "scope off"}));
}

TEST_F(Rifle, TheFifthShotsReloadFailsAndTheNextPressOnlyClicks) {
    LogRecorder log;
    for (int i = 0; i < 5; ++i) {
        Press("Mouse0");
        // Longer than the 2.3 s lock, so each of the five presses finds the rifle ready.
        StepSeconds(2.4);
    }
    // The reloads between the shots do not refill the magazine; it just runs down from five.
    EXPECT_EQ(rifle->currentBullets, 0);
    // Exactly one message: the first four reloads succeed because rounds are left, and the fifth
    // finds none.
    EXPECT_EQ(log.Count("Can't Reload Weapon!"), 1);
    EXPECT_FALSE(rifle->isReloading);
    EXPECT_TRUE(bullet->GetObject().ActiveSelf()) << "the last bullet is not restored";
    Press("Mouse0");
    // The dry press adds no shot to the trace, not even a "none".
    EXPECT_EQ(shots.size(), 5u);
    EXPECT_EQ(log.Count("Sniper Bullets Are Empty!"), 1);
    EXPECT_FALSE(rifle->isReloading) << "a dry click starts no reload";
}

TEST_F(Rifle, HidingTheRifleResetsItsPoseButNotItsZoomMagazineOrReload) {
    Press("Mouse1");
    StepSeconds(0.3);
    // The rifle is hidden right after this shot, so the reload is pending and the scope is still
    // open.
    Press("Mouse0");
    Transform& t = rifle->GetTransform();
    const Vector3 rest = t.LocalPosition();
    // Moves the model off its rest pose by hand, so that there is something to reset.
    t.SetLocalPosition(rest + Vector3(0.1f, 0.1f, 0.0f));
    rifle->GetObject().SetActive(false);
    // No frame runs in between, so the pose has to be restored while the object is being
    // deactivated.
    EXPECT_EQ(t.LocalPosition(), rest);
    EXPECT_TRUE(rifle->isZooming);
    EXPECT_TRUE(rifle->isReloading);
    EXPECT_EQ(rifle->currentBullets, 4);
}

TEST_F(Rifle, NothingMovesWhileGameTimeIsFrozen) {
    engine.Time().SetTimeScale(0.0f);
    // Frames still run and the keys still arrive at time scale 0, so it is the rifle that has to
    // ignore them.
    Press("Mouse0");
    Press("Mouse1");
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(rifle->isZooming);
    engine.Time().SetTimeScale(1.0f);
}
