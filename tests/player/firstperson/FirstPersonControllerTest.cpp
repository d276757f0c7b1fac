/*
 * Drives a first-person player through scripted input in a small physics scene and checks what
 * comes out: position, body and camera rotation, field of view, cursor state and played sounds.
 * PlayerWorld builds the scene, lets the player settle and collects sound clips from the engine's
 * trace; a test then holds or releases inputs, steps the engine and reads the result. Held inputs
 * act on every step until released, so the number of steps between calls is part of what is
 * tested. The start-up test at the end uses a bare engine instead, to build a player by hand
 * without a field-of-view curve.
 */
#include "EngineFixture.h"

#include "core/GameData.h"
#include "platform/input/CursorState.h"
#include "platform/input/DesktopInput.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/EventTrace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/render/Camera.h"
#include "player/CrosshairGUI.h"
#include "player/firstperson/FirstPersonController.h"
#include "scenes/desert/GroundMaterials.h"
#include "scenes/prefabs/PlayerPrefab.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using Tessk::FirstPerson::FirstPersonController;

namespace {

/// Sand for z < 0, stone for z > 0 (tops at y = 0), a wall across x = -6 and a staircase of
/// four 0.25 steps rising along +x from x = 4; the player starts on sand at (0, 0, -6) facing +z.
class PlayerWorld : public EngineFixture {
protected:
    PlayerWorld() {
        engine.Subsystems().Get<Input>().AddSource(&input);
        // Turns the engine's sound events into a plain list of clip names, in playing order. An
        // event whose clip field is not a string is passed over.
        engine.Trace().AddListener([this](const TraceEvent& e) {
            if (e.kind != "sound") return;
            if (auto* clip = std::get_if<std::string>(e.Field("clip"))) sounds.push_back(*clip);
        });
        LoadAndStep("World", [this](Scene& s) {
            const GroundMaterials& ground = engine.Assets().Get<GroundMaterials>();
            Box(s, "Sand", Vector3(40, 1, 20), Vector3(0, -0.5f, -10)).SetSharedMaterial(ground.Sand);
            Box(s, "Stone", Vector3(40, 1, 20), Vector3(0, -0.5f, 10)).SetSharedMaterial(ground.Stone);
            Box(s, "Wall", Vector3(1, 4, 40), Vector3(-6.5f, 2, 0));
            // Each box rests on y = 0 because its centre is at half its height. For i = 4 the
            // height is 1.0, the centre is at y = 0.5 and the box spans x from 7 to 8, so the top
            // step is at y = 1.
            for (int i = 1; i <= 4; ++i)
                Box(s, "Step", Vector3(1, 0.25f * i, 3), Vector3(3.5f + i, 0.125f * i, -6));
            player = &BuildPlayer(s, Vector3(0, 0, -6));
        });
        fpc = player->GetComponent<FirstPersonController>();
        cam = player->GetComponentInChildren<Camera>();
        // Past the landing dip of the first grounded frame.
        StepSeconds(0.5);
        // Sounds made while settling must not count, since the tests compare the list from its
        // first entry.
        sounds.clear();
    }
    // The input system holds a pointer to a member of this class, and members are destroyed before
    // the base fixture, so the source has to be taken out here.
    ~PlayerWorld() override { engine.Subsystems().Get<Input>().RemoveSource(&input); }

    // Takes the full size and the centre of the box. The collider is returned so that the caller
    // can give it a material.
    BoxCollider& Box(Scene& s, const char* name, Vector3 size, Vector3 at) {
        auto& o = s.CreateObject(name);
        o.GetTransform().SetPosition(at);
        return o.AddComponent<BoxCollider>(size);
    }
    Vector3 Pos() const { return player->GetTransform().Position(); }
    bool Grounded() const { return player->GetComponent<CharacterController>()->IsGrounded(); }
    /// Horizontal distance covered in `seconds`.
    float Travel(double seconds) {
        Vector3 a = Pos();
        StepSeconds(seconds);
        Vector3 d = Pos() - a;
        // Height is left out, so a climb or fall does not add to the distance. It is the straight
        // line between the two end points, not the length of the path.
        return std::sqrt(d.x * d.x + d.z * d.z);
    }

    ScriptedInput input;
    SceneObject* player = nullptr;
    FirstPersonController* fpc = nullptr;
    Camera* cam = nullptr;
    std::vector<std::string> sounds;
};

// Both axes at full give a vector of length 1.41, yet the expected speed stays 4 and not 5.66. A
// half-pressed axis keeps its smaller length and gives 2.
TEST_F(PlayerWorld, WalksAndRunsAtTheAuthoredSpeedsWithDiagonalsNormalised) {
    struct Case {
        float h, v;
        bool run;
        float speed;
    };
    for (Case c :
         {Case{0, 1, false, 4}, Case{0, 1, true, 8}, Case{1, 1, false, 4}, Case{0, 0.5f, false, 2}}) {
        SCOPED_TRACE(testing::Message() << c.h << "," << c.v << " run " << c.run);
        if (c.h) input.Hold("Horizontal", c.h);
        input.Hold("Vertical", c.v);
        if (c.run) input.Hold("LeftShift");
        // A short run-up, so that the measured half second starts at full speed.
        StepSeconds(0.2);
        EXPECT_EQ(fpc->IsRunning(), c.run);
        EXPECT_NEAR(Travel(0.5), c.speed * 0.5f, 0.1f);
        EXPECT_TRUE(Grounded());
        input.ReleaseAll();
        StepSeconds(0.2);
        // Back to the start for the next case.
        player->GetTransform().SetPosition(Vector3(0, 0.9f, -6));
        Step(3);
    }
}

TEST_F(PlayerWorld, WallStopsTheBodyAndTheQuarterStepsAreClimbed) {
    input.Hold("Horizontal", -1);
    // At 4 units per second this would cover 12 units, twice the way to the wall, so it is the
    // wall that ends the walk.
    StepSeconds(3);
    EXPECT_NEAR(Pos().x, -6 + kPlayerRadius, 0.05f);
    input.Hold("Horizontal", 1);
    StepSeconds(3.5);
    EXPECT_GT(Pos().x, 7.5f);
    // The transform sits at the middle of the body, so half the height is taken off to get the
    // feet.
    EXPECT_NEAR(Pos().y - kPlayerHeight / 2, 1.0f, 0.05f) << "stands on the top step";
}

TEST_F(PlayerWorld, JumpLeavesTheGroundAndLandsWithItsSounds) {
    float restY = Pos().y;
    input.Hold("Jump");
    Step();
    input.Release("Jump");
    StepSeconds(0.15);
    EXPECT_FALSE(Grounded());
    EXPECT_TRUE(fpc->m_Jumping);
    EXPECT_GT(Pos().y, restY + 0.3f);
    // The camera dips on landing and comes back up.
    float eyeY = cam->GetTransform().LocalPosition().y, lowest = eyeY;
    // The dip is sampled after every step, because it is over again before the loop ends.
    for (int i = 0; i < 60; ++i) {
        Step();
        lowest = std::min(lowest, cam->GetTransform().LocalPosition().y);
    }
    EXPECT_NEAR(lowest, eyeY - fpc->m_JumpBob.BobAmount, 0.02f);
    EXPECT_FLOAT_EQ(cam->GetTransform().LocalPosition().y, eyeY);
    EXPECT_TRUE(Grounded());
    EXPECT_FALSE(fpc->m_Jumping);
    EXPECT_NEAR(Pos().y, restY, 0.02f);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Jump", "Land"}));
    EXPECT_FLOAT_EQ(fpc->m_NextStep, fpc->m_StepCycle + 0.5f) << "first step after a landing comes early";
}

TEST_F(PlayerWorld, HeadBobSwingsTheCameraWhileWalkingAndSettlesAtRest) {
    float eyeY = cam->GetTransform().LocalPosition().y;
    input.Hold("Vertical", 1);
    float low = eyeY, high = eyeY;
    for (int i = 0; i < 60; ++i) {
        Step();
        low = std::min(low, cam->GetTransform().LocalPosition().y);
        high = std::max(high, cam->GetTransform().LocalPosition().y);
    }
    // The bob swings equally far above and below the rest height, so the full swing is twice the
    // range.
    EXPECT_NEAR(high - low, 2 * fpc->m_HeadBob.VerticalBobRange, 0.01f);
    input.ReleaseAll();
    Step(10);
    EXPECT_FLOAT_EQ(cam->GetTransform().LocalPosition().y, eyeY);
}

TEST_F(PlayerWorld, FrozenTimeStopsLookAndJumpReading) {
    engine.Time().SetTimeScale(0.0f);
    Quaternion before = player->GetTransform().Rotation();
    input.Hold("Mouse X", 20);
    input.Hold("Jump");
    Step(5);
    EXPECT_TRUE(Quaternion::ExactlyEquals(player->GetTransform().Rotation(), before));
    EXPECT_FALSE(fpc->m_Jump);
    EXPECT_FALSE(engine.Assets().Get<CursorState>().locked) << "the pointer is free while time is frozen";
    // Released before time runs again, so that the held jump and mouse motion are not picked up by
    // the next step.
    input.ReleaseAll();
    engine.Time().SetTimeScale(1.0f);
    Step();
    EXPECT_TRUE(engine.Assets().Get<CursorState>().locked);
}

TEST_F(PlayerWorld, MouseTurnsTheBodyAndPitchesTheCameraWithinTheLimits) {
    // Ten pixels of mouse motion read as one unit: 1.8 degrees at the default sensitivity.
    input.Hold("Mouse X", 10);
    // The scripted axis takes units, not pixels: 10 units at 1.8 degrees each give 18 degrees in
    // this one step.
    Step();
    input.ReleaseAll();
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, 18.0f, 0.01f);
    EXPECT_NEAR(cam->GetTransform().LocalEulerAngles().y, 0.0f, 0.01f) << "yaw stays on the body";

    input.Hold("Mouse Y", 10);
    Step();
    // Angles are read back from 0 to 360, so a pitch of 18 degrees upward shows as 342.
    EXPECT_NEAR(cam->GetTransform().LocalEulerAngles().x, 360 - 18.0f, 0.01f) << "pushing up looks up";
    // The mouse is still held: twenty steps of 18 degrees ask for 360 more, far past the limit, so
    // the clamp decides the result.
    Step(20);
    EXPECT_NEAR(cam->GetTransform().LocalEulerAngles().x, 360 - fpc->m_MouseLook.MaximumX, 0.01f);
    input.Hold("Mouse Y", -10);
    Step(40);
    EXPECT_NEAR(cam->GetTransform().LocalEulerAngles().x, -fpc->m_MouseLook.MinimumX, 0.01f);

    // A rotation set from outside gives way to the look targets.
    player->GetTransform().SetRotation(Quaternion::Identity);
    input.ReleaseAll();
    // No mouse motion is left in this step, so the yaw can only come back to 18 from the stored
    // target.
    Step();
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, 18.0f, 0.01f);

    // The zoomed rifle scales the player's setting.
    engine.Assets().Get<GameData>().Sensitivity = 2.5f;
    fpc->SetSensitivity(0.4f);
    input.Hold("Mouse X", 10);
    Step();
    // The two factors multiply: 2.5 x 0.4 = 1 degree per unit, so 10 units add 10 degrees to the
    // 18 already there.
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, 28.0f, 0.01f);
}

TEST_F(PlayerWorld, TheRightStickTurnsAsFastAsABriskMouseWithFineAimNearTheCentre) {
    DesktopInput pad;
    engine.Subsystems().Get<Input>().AddSource(&pad);
    // Degrees the body turns in `seconds` with the stick held at `tilt`, at the default sensitivity.
    auto turn = [&](float tilt, double seconds) {
        Quaternion before = player->GetTransform().Rotation();
        pad.PadAxisChanged(PadAxis::RightX, tilt);
        StepSeconds(seconds);
        pad.PadAxisChanged(PadAxis::RightX, 0.0f);
        // One step with the stick centred, so that the next measurement does not start with the
        // old tilt.
        Step();
        return Quaternion::Angle(before, player->GetTransform().Rotation());
    };
    EXPECT_NEAR(turn(1.0f, 0.5), 90.0f, 1.0f);
    EXPECT_NEAR(turn(1.0f, 1.0), 180.0f, 1.0f) << "full tilt for a second";
    EXPECT_EQ(turn(0.15f, 1.0), 0.0f) << "inside the dead zone";
    float half = turn(0.5f, 1.0);
    EXPECT_GT(half, 0.0f);
    // A straight-line response would give 90 degrees at half tilt; staying under 45 requires a
    // curve.
    EXPECT_LT(half, 45.0f) << "half tilt turns well under half as fast";
    // Up on the stick looks up.
    pad.PadAxisChanged(PadAxis::RightY, -1.0f);
    // At 180 degrees per second, a tenth of a second gives 18 degrees.
    StepSeconds(0.1);
    // The pad is a local object, so it must leave the input system before the test returns.
    engine.Subsystems().Get<Input>().RemoveSource(&pad);
    EXPECT_NEAR(cam->GetTransform().LocalEulerAngles().x, 360.0f - 18.0f, 1.0f);
}

TEST_F(PlayerWorld, FootstepsFollowTheMaterialUnderfootWithoutRepeats) {
    input.Hold("Vertical", 1);
    // 3.5 seconds at 4 units per second is 14 units, from z = -6 to about 8, crossing the seam at
    // z = 0 after 1.5 seconds.
    StepSeconds(3.5);
    ASSERT_GT(Pos().z, 5.0f) << "walked from the sand onto the stone";
    ASSERT_GE(sounds.size(), 5u);
    EXPECT_EQ(sounds.front().rfind("Footstep_Sand_", 0), 0u);
    EXPECT_EQ(sounds.back().rfind("Footstep_Stone_", 0), 0u);
    for (size_t i = 1; i < sounds.size(); ++i)
        EXPECT_NE(sounds[i], sounds[i - 1]);
    // One switch from sand to stone.
    int switches = 0;
    // Twelve characters reach just far enough to tell "Footstep_San" from "Footstep_Sto" and leave
    // out the ending that differs between clips of one material.
    for (size_t i = 1; i < sounds.size(); ++i)
        if (sounds[i].substr(0, 12) != sounds[i - 1].substr(0, 12)) ++switches;
    EXPECT_EQ(switches, 1);
}

TEST_F(PlayerWorld, ControlLockStopsMovementLookAndStepsAndHidesTheCrosshair) {
    fpc->SetControlState(false, false);
    input.Hold("Vertical", 1);
    input.Hold("Mouse X", 10);
    Vector3 start = Pos();
    Step(30);
    EXPECT_EQ(Pos(), start);
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, 0.0f, 0.01f);
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(player->GetComponent<CrosshairGUI>()->Enabled());
    EXPECT_FALSE(engine.Assets().Get<CursorState>().locked);

    // Vertical stays held, so the walk must start from the unlock alone, without a new press.
    input.Release("Mouse X");
    fpc->SetControlState(true);
    Step(30);
    EXPECT_GT(Travel(0.2), 0.5f);
    EXPECT_TRUE(player->GetComponent<CrosshairGUI>()->Enabled());
    EXPECT_TRUE(engine.Assets().Get<CursorState>().locked);
}

TEST_F(PlayerWorld, FovKicksOnlyWhenTheGaitChangesWhileMoving) {
    input.Hold("LeftShift");
    StepSeconds(0.5);
    EXPECT_TRUE(!fpc->m_IsWalking);
    EXPECT_FLOAT_EQ(cam->FieldOfView(), 60.0f) << "standing still: no kick";
    input.Release("LeftShift");
    input.Hold("Vertical", 1);
    // The walk has to be under way before the run key goes down, since a gait change at rest gives
    // no kick.
    StepSeconds(0.3);
    input.Hold("LeftShift");
    StepSeconds(0.5);
    EXPECT_GT(cam->FieldOfView(), 61.0f);
    StepSeconds(0.7);
    EXPECT_NEAR(cam->FieldOfView(), 64.0f, 0.1f);
    input.Release("LeftShift");
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(cam->FieldOfView(), 60.0f);
}

TEST_F(PlayerWorld, WalkStateFreezesTheGaitWhenRunningIsNotAllowed) {
    fpc->SetWalkState(false, false);
    input.Hold("Vertical", 1);
    StepSeconds(0.2);
    EXPECT_FALSE(fpc->IsRunning()) << "not allowed to run by the flags";
    // 4 units in half a second is the running speed of 8, although IsRunning reports false.
    EXPECT_NEAR(Travel(0.5), 4.0f, 0.1f) << "running for good, whatever the run key";
    fpc->SetWalkState();
    input.Hold("LeftShift");
    StepSeconds(0.2);
    EXPECT_NEAR(Travel(0.5), 2.0f, 0.1f);
}

} // namespace

// Kept apart from PlayerWorld, whose constructor already builds a complete player.
class FirstPersonStartUp : public EngineFixture {};

TEST_F(FirstPersonStartUp, StartUpWithoutAKickCurveLogsAndLeavesTheLookUnset) {
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    FirstPersonController* fpc = nullptr;
    LoadAndStep("S", [&](Scene& s) {
        auto& o = s.CreateObject("Player");
        // A turned body makes the last check count: had the look been set up from it, the target
        // would not be the identity.
        o.GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
        o.AddComponent<CharacterController>();
        fpc = &o.AddComponent<FirstPersonController>();
        fpc->playerCam = &s.CreateObject("Cam", &o.GetTransform()).AddComponent<Camera>();
    });
    // Removed before the first ASSERT, which returns from the test on failure and would leave the
    // sink pointing at a dead local list.
    Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(
        errors[0].find("FOVKick Increase curve is null, please define the curve for the field of view kicks"),
        std::string::npos);
    EXPECT_TRUE(Quaternion::ExactlyEquals(fpc->m_MouseLook.m_CharacterTargetRot, Quaternion::Identity));
}
