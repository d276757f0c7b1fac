/*
 * Runs the player with scripted keys and measures how the stamina pool drains, locks running,
 * refills and shows on a bar. Build loads a fresh scene with the prefab player, and the sprint
 * helper then steps frame by frame until the controller can no longer run. Pants and stamina
 * states are gathered from the engine's event trace through a listener. The timings are compared
 * in frames of a sixtieth of a second, with room for one extra frame from rounding.
 */
#include "EngineFixture.h"

#include "core/PlayerSettings.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/EventTrace.h"
#include "platform/log/LogRecorder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "player/PlayerStamina.h"
#include "player/firstperson/FirstPersonController.h"
#include "scenes/prefabs/PlayerPrefab.h"

#include <functional>
#include <string>
#include <vector>

using Tessk::FirstPerson::FirstPersonController;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// Seconds from the run key's down frame to the lock for a pool of `start`: the down frame, the drains
// (one more when rounding leaves a crumb above 0), the lock frame.
constexpr float LockTime(float start) {
    return start + 2.5f * kFrame;
}
// LockTime sits halfway between the two possible frame counts, and the slack lets in both and no
// others. A pool of 5 takes 1 + 300 + 1 = 302 frames, or 303 with a crumb left: 302.5 give or take
// 0.6.
constexpr float kLockSlack = 0.6f * kFrame;

/// The player as the game builds it (a full pool of 5, drain and refill 1 a second) on a wide floor, with
/// a bar of its own; records the pants and the stamina events.
class Stamina : public EngineFixture {
protected:
    Stamina() {
        engine.Subsystems().Get<Input>().AddSource(&input);
        engine.Trace().AddListener([this](const TraceEvent& e) {
            if (e.kind == "sound" && std::get<std::string>(*e.Field("clip")) == "PlayerPant") ++pants;
            if (e.kind == "stamina") states.push_back(std::get<std::string>(*e.Field("state")));
        });
    }
    // The engine outlives this class's members, so the input must let go of `input` before it is
    // destroyed.
    ~Stamina() override { engine.Subsystems().Get<Input>().RemoveSource(&input); }

    /// `author` runs on the stamina component before the scene starts.
    void Build(const std::function<void(PlayerStamina&)>& author = {}) {
        LoadAndStep("World", [this, author](Scene& s) {
            auto& floor = s.CreateObject("Floor");
            floor.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
            floor.AddComponent<BoxCollider>(Vector3(400, 1, 400));
            // The floor's top is at y = 0 and it reaches from z = -200 to 200, which leaves 350
            // units toward +z for long runs.
            player = &BuildPlayer(s, Vector3(0, 0, -150));
            bar = &s.CreateObject("Bar").AddComponent<Image>();
            bar->SetFillMethod(FillMethod::Horizontal);
            PlayerStamina& stamina = *player->GetComponent<PlayerStamina>();
            stamina.sprintFill = bar;
            // Runs last, so it can override what the prefab and the lines above have set.
            if (author) author(stamina);
        });
        // Build may be called several times in one test. The player, bar and controller pointers
        // are set anew each time, as the old ones belong to the scene before.
        fpc = player->GetComponent<FirstPersonController>();
        Step(10);
    }
    // Must not be called after a Build that turns UseStamina off: the component is gone then and
    // the pointer null.
    PlayerStamina& Pool() { return *player->GetComponent<PlayerStamina>(); }
    void Sprint() {
        input.Hold("Vertical");
        input.Hold("LeftShift");
    }
    /// Sprints from the next frame until running locks; the frames it took, counting the key's down frame.
    /// Fills `shown` with the bar's fill amount after each frame.
    int SprintUntilLocked(std::vector<float>* shown = nullptr) {
        Sprint();
        // 600 frames are ten seconds, twice what the full pool lasts, so a lock that never comes
        // ends the loop with a failure.
        for (int frame = 1; frame <= 60 * 10; ++frame) {
            Step();
            if (shown) shown->push_back(bar->FillAmount());
            // Checked after the bar is recorded, so the lock frame is in the list too: frame n is
            // at shown[n - 1].
            if (!fpc->m_CanRun) return frame;
        }
        ADD_FAILURE() << "running never locked";
        return -1;
    }

    ScriptedInput input;
    SceneObject* player = nullptr;
    FirstPersonController* fpc = nullptr;
    Image* bar = nullptr;
    int pants = 0;
    std::vector<std::string> states;
};
} // namespace

TEST_F(Stamina, AFullPoolRunsFiveSecondsAndTheBarStopsAtItsLastFractionOneFrameBeforeTheLock) {
    Build();
    std::vector<float> shown;
    const int locked = SprintUntilLocked(&shown);
    // Keeps the index locked - 3 below from going under 0.
    ASSERT_GT(locked, 2);
    EXPECT_NEAR(locked * kFrame, LockTime(5.0f), kLockSlack);
    EXPECT_TRUE(fpc->m_IsWalking);
    // The last drain starts just above 0 and takes one frame's worth, so the pool ends between
    // -1/60 and 0.
    EXPECT_LT(Pool().CurrentStamina, 0.0f) << "the last drain is not clamped";
    EXPECT_GT(Pool().CurrentStamina, -kFrame);

    // shown[0] is the key's down frame and shown[1] the first frame that drains, still drawn full.
    // shown[2] is the first to show a loss: 1 - (1/60) / 5, about 0.9967.
    EXPECT_FLOAT_EQ(shown[1], 1.0f) << "each frame shows the pool before its drain";
    EXPECT_NEAR(shown[2], 1.0f - kFrame / 5.0f, 1e-5f);
    const float last = shown[locked - 2];
    EXPECT_LT(last, shown[locked - 3]) << "the frame before the lock still drew";
    EXPECT_EQ(shown[locked - 1], last) << "the lock frame leaves the bar";
    EXPECT_GE(last, 0.0f);
    // At most about one frame's drain was left, (1/60) / 5 = 0.0033 of the bar; the factor 1.5
    // leaves room for rounding.
    EXPECT_LT(last, 1.5f * kFrame / 5.0f);
    EXPECT_EQ(states, std::vector<std::string>{"exhausted"});
}

TEST_F(Stamina, ExhaustedItWalksAndDoesNotRefillUntilTheRunKeyIsReleasedThenRefillsToFull) {
    Build();
    SprintUntilLocked();
    const float spent = Pool().CurrentStamina;
    const float shown = bar->FillAmount();
    const Vector3 at = player->GetTransform().Position();
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Pool().CurrentStamina, spent) << "no refill while the key stays down";
    EXPECT_FLOAT_EQ(bar->FillAmount(), shown);
    EXPECT_FALSE(fpc->IsRunning());
    // Exactly one second has passed, so the distance covered can be compared with the speed
    // directly.
    EXPECT_NEAR(Vector3::Distance(player->GetTransform().Position(), at), fpc->m_WalkSpeed, 0.2f)
        << "walked, not ran";

    input.Release("LeftShift");
    Step();
    EXPECT_TRUE(fpc->m_CanRun) << "unlocked in the release frame";
    EXPECT_FLOAT_EQ(Pool().CurrentStamina, spent) << "the release frame itself does not refill";
    Step();
    EXPECT_NEAR(Pool().CurrentStamina, spent + kFrame, 1e-5f);
    // `spent` is above -1/60, so one frame of refill lifts the pool over 0 and the bar can follow
    // it again.
    EXPECT_FLOAT_EQ(bar->FillAmount(), Pool().CurrentStamina / 5.0f) << "climbed back over 0";

    // The pool is already a little above 0, so five seconds at 1 a second fill it.
    StepSeconds(5.0);
    EXPECT_GE(Pool().CurrentStamina, 5.0f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
    EXPECT_EQ(states, (std::vector<std::string>{"exhausted", "recovered"}));
}

TEST_F(Stamina, TheSprintPantsAtItsEndOnlyWhenItStartedAboveThreeAndAHalf) {
    struct Case {
        float start;
        bool pants;
    };
    // 3.5 itself is silent, so the limit is exclusive; 3.6 is just over it.
    for (Case c : {Case{5.0f, true}, Case{3.6f, true}, Case{3.5f, false}, Case{2.0f, false}}) {
        SCOPED_TRACE(c.start);
        pants = 0;
        Build();
        // Set before the run key goes down, so this is the level the sprint starts from.
        Pool().CurrentStamina = c.start;
        const int locked = SprintUntilLocked();
        EXPECT_NEAR(locked * kFrame, LockTime(c.start), kLockSlack);
        EXPECT_EQ(pants, c.pants ? 1 : 0);
        // The keys outlive the scene, and a held one would start the next Build already sprinting.
        input.ReleaseAll();
    }
}

TEST_F(Stamina, ReleasingBeforeExhaustionKeepsRunningUnlockedAndRefillsFromThere) {
    Build();
    Sprint();
    StepSeconds(2.0);
    input.Release("LeftShift");
    Step();
    const float left = Pool().CurrentStamina;
    // Two seconds at 1 a second take the pool from 5 to about 3. The tolerance covers the frames
    // around the key press and release.
    EXPECT_NEAR(left, 3.0f, 2 * kFrame);
    EXPECT_TRUE(fpc->m_CanRun);
    StepSeconds(1.0);
    EXPECT_NEAR(Pool().CurrentStamina, left + 1.0f, 2 * kFrame);
    input.Hold("LeftShift");
    StepSeconds(0.1);
    EXPECT_TRUE(fpc->IsRunning());
    EXPECT_TRUE(states.empty());
}

TEST_F(Stamina, ToggledRunGoesOnFromOnePressToTheNextAndTheEmptyPoolStillForcesAWalk) {
    // Set before Build, so the player starts with the toggle mode in place.
    PlayerSettings::Of(engine).Set(PlayerSettings::Value::RunMode, 1.0f);
    Build();
    // Press and release each get a frame of their own, so both are seen as separate changes.
    auto tap = [this] {
        input.Hold("LeftShift");
        Step();
        input.Release("LeftShift");
        Step();
    };
    input.Hold("Vertical");
    tap();
    StepSeconds(1.0);
    EXPECT_TRUE(fpc->IsRunning()) << "runs with the key let go";
    tap();
    EXPECT_FALSE(fpc->IsRunning()) << "the second press walks";
    const float left = Pool().CurrentStamina;
    StepSeconds(0.5);
    EXPECT_GT(Pool().CurrentStamina, left) << "refills while walking";

    tap();
    for (int frame = 0; frame < 60 * 10 && fpc->m_CanRun; ++frame) Step();
    ASSERT_FALSE(fpc->m_CanRun) << "the pool ran dry";
    const float spent = Pool().CurrentStamina;
    // With the key up and the toggle dropped by the lock, the pool refills at once, without a
    // release as in the held mode.
    StepSeconds(1.0);
    EXPECT_FALSE(fpc->IsRunning()) << "walks though nothing pressed the key";
    EXPECT_TRUE(fpc->m_CanRun) << "the toggle let go, so running unlocks";
    EXPECT_GT(Pool().CurrentStamina, spent + 0.9f);
    tap();
    EXPECT_TRUE(fpc->IsRunning()) << "the next press runs again";
    // No "recovered" yet: running is unlocked, but the pool has climbed back only about 1 of its
    // 5.
    EXPECT_EQ(states, std::vector<std::string>{"exhausted"});
}

TEST_F(Stamina, DrainsInScaledTime) {
    Build();
    engine.Time().SetTimeScale(0.5f);
    Sprint();
    // StepSeconds counts unscaled time: two seconds at half speed drain 1, which leaves 4.
    StepSeconds(2.0);
    EXPECT_TRUE(fpc->IsRunning());
    EXPECT_NEAR(Pool().CurrentStamina, 4.0f, 2 * kFrame);
    engine.Time().SetTimeScale(1.0f);
}

TEST_F(Stamina, WithoutUseStaminaTheComponentIsGoneAndRunningIsUnlimited) {
    Build([](PlayerStamina& stamina) { stamina.UseStamina = false; });
    EXPECT_EQ(player->GetComponent<PlayerStamina>(), nullptr);
    Sprint();
    // Longer than the five seconds a full pool would last. The bar stays full, since nothing
    // drains it.
    StepSeconds(7.0);
    EXPECT_TRUE(fpc->IsRunning());
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
    EXPECT_TRUE(states.empty());
}

TEST_F(Stamina, AnEmptyPoolSizeIsReportedAndTheDefaultUsed) {
    // Made before Build, because the message is logged while the scene starts.
    LogRecorder log;
    Build([](PlayerStamina& stamina) { stamina.MaxStamina = 0.0f; });
    EXPECT_EQ(log.Count("PlayerStamina: MaxStamina must be positive"), 1);
    EXPECT_FLOAT_EQ(Pool().MaxStamina, 5.0f);
    // The sprint lasts as long as with the default pool, so the starting level was corrected along
    // with the maximum.
    EXPECT_NEAR(SprintUntilLocked() * kFrame, LockTime(5.0f), kLockSlack);
}
