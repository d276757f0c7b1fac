/*
 * Checks the animation state machine by running it inside a small scene and reading back the state
 * name, the pose of one transform and the events received. The fixture's rig carries an Animator
 * and a behaviour that sets a trigger during Update, so a test can tell whether the animator runs
 * after game code within the same frame. Tests call Build first, since the pointers are null until
 * then, and afterwards change parameters and step the engine, or call Animate directly for exact
 * step sizes. Frames last 1/60 s.
 */
#include "EngineFixture.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Behaviour.h"

#include <memory>

namespace {

// The x position runs in a straight line from x0 to x1 over the length, so a test can read the
// clip's time or blend weight off the arm. "Arm" names a child of the object that holds the
// Animator.
std::shared_ptr<AnimationClip> ArmClip(const std::string& name, float length, bool loop, float x0, float x1) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    clip->SetCurve("Arm", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0.0f, x0, length, x1));
    return clip;
}

/// Sets a trigger from its own Update, as game code does.
struct Attacker : Behaviour {
    Animator* animator = nullptr;
    bool attack = false;
    void Update() override {
        if (attack) animator->SetTrigger("Attack");
        // Cleared after use, so one request sets the trigger once; left set, it would raise the
        // trigger again in the next Update.
        attack = false;
    }
};

class AnimatorTest : public EngineFixture {
protected:
    /// A rig "Rig/Arm" with idle, walk and attack states; attack returns to idle when it ends.
    void Build() {
        LoadAndStep("S", [&](Scene& s) {
            SceneObject& rig = s.CreateObject("Rig");
            arm = &s.CreateObject("Arm", &rig.GetTransform()).GetTransform();
            animator = &rig.AddComponent<Animator>();
            attacker = &rig.AddComponent<Attacker>();
            attacker->animator = animator;
            auto attack = ArmClip("attack", 0.5f, false, 0.0f, 5.0f);
            attack->AddEvent({0.25f, "Hit", {}, 0.0f});
            // The first state added is the one the animator starts in.
            animator->AddState("idle", ArmClip("idle", 1.0f, true, 0.0f, 0.0f));
            animator->AddState("walk", ArmClip("walk", 1.0f, true, 1.0f, 2.0f));
            animator->AddState("attack", attack);
            // Idle has no transition of its own to attack; the empty source name lets this one
            // apply from there.
            animator->AddTransition({"", "attack", {{AnimatorConditionMode::If, "Attack"}}});
            // No condition, but an exit time of 1.0, counted in clip lengths: it is taken once the
            // 0.5 s clip has played through.
            animator->AddTransition({"attack", "idle", {}, true, 1.0f});
            animator->AddTransition({"idle", "walk", {{AnimatorConditionMode::If, "Walking"}}});
            animator->AddTransition({"walk", "idle", {{AnimatorConditionMode::IfNot, "Walking"}}});
            AnimationEventReceiver::On(rig).Register("Hit", [this](const AnimationEvent&) { ++hits; });
        });
    }

    Transform* arm = nullptr;
    Animator* animator = nullptr;
    Attacker* attacker = nullptr;
    int hits = 0;
};

} // namespace

TEST_F(AnimatorTest, TriggerSetInUpdateTransitionsThatFrameAndIsUsedUp) {
    Build();
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    attacker->attack = true;
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "attack");
    EXPECT_FALSE(animator->GetBool("Attack"));
    // Exit time 1.0 of the 0.5 s clip brings it back to idle, and the used trigger does not re-enter.
    StepSeconds(0.6);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    Step(5);
    EXPECT_EQ(animator->CurrentStateName(), "idle");

    // A reset trigger never fires.
    animator->SetTrigger("Attack");
    animator->ResetTrigger("Attack");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "idle");
}

TEST_F(AnimatorTest, BoolDrivesTransitionsBothWaysAndPoseFollows) {
    Build();
    animator->SetBool("Walking", true);
    EXPECT_TRUE(animator->GetBool("Walking"));
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "walk");
    Step(30); // half of the walk clip: x from 1 to 2
    EXPECT_NEAR(arm->LocalPosition().x, 1.5f, 0.02f);
    animator->SetBool("Walking", false);
    // This transition has no fade, so one step is enough for idle's x of 0 to replace the walk
    // pose in full.
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_NEAR(arm->LocalPosition().x, 0.0f, 1e-5f);
}

TEST_F(AnimatorTest, CrossFadeBlendsThenSettles) {
    Build();
    animator->AddState("run", ArmClip("run", 1.0f, true, 1.0f, 2.0f));
    // After the conditions come the exit time flag, the exit time and a fade of 0.5 s. Speed must
    // exceed 0.5, so 0.4 leaves idle alone.
    animator->AddTransition(
        {"idle", "run", {{AnimatorConditionMode::Greater, "Speed", 0.5f}}, false, 1.0f, 0.5f});
    animator->SetFloat("Speed", 0.4f);
    Step();
    EXPECT_FALSE(animator->IsInTransition());
    animator->SetFloat("Speed", 1.0f);
    Step();
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->NextStateName(), "run");
    StepSeconds(0.25);
    // Halfway through the fade: idle's 0 blended half-way to run's ~1.27.
    float x = arm->LocalPosition().x;
    EXPECT_GT(x, 0.4f);
    EXPECT_LT(x, 0.9f);
    StepSeconds(0.3);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentStateName(), "run");
}

TEST_F(AnimatorTest, EventFiresOnceAtItsClipTime) {
    Build();
    animator->SetTrigger("Attack");
    Step();
    // The event sits at 0.25 s: the entry frame plus 0.2 s stays short of it, and another 0.1 s
    // passes it.
    StepSeconds(0.2);
    EXPECT_EQ(hits, 0);
    StepSeconds(0.1);
    EXPECT_EQ(hits, 1);
    StepSeconds(1.0);
    EXPECT_EQ(hits, 1);
    // Entering the state again fires it again.
    animator->Play("attack");
    StepSeconds(0.3);
    EXPECT_EQ(hits, 2);
}

TEST_F(AnimatorTest, BigStepFiresEachPassedEventOncePerLoop) {
    Build();
    std::vector<std::string> seen;
    auto loop = ArmClip("loop", 0.25f, true, 0.0f, 1.0f);
    loop->AddEvent({0.0f, "Step", "left"});
    loop->AddEvent({0.125f, "Step", "right"});
    animator->AddState("loop", loop);
    AnimationEventReceiver::On(animator->GetObject())
        .Register(
            "Step", [&](const AnimationEvent& e) { seen.push_back(e.stringParameter); }, animator);
    animator->Play("loop");
    animator->Animate(0.5f); // 0, 0.125, 0.25, 0.375 and 0.5 passed; the last one exactly at the step's end
    EXPECT_EQ(seen, (std::vector<std::string>{"left", "right", "left", "right", "left"}));
    // The loop is 0.25 s long, so this ends 0.1 s into its third pass; the right event at 0.125 s
    // comes with the next 0.025 s.
    animator->Animate(0.1f); // not 0.5 again
    EXPECT_EQ(seen.size(), 5u);
    animator->Animate(0.025f);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.back(), "right");

    // A non-looping clip fires its event once however far one step goes past it.
    animator->Play("attack");
    animator->Animate(3.0f);
    EXPECT_EQ(hits, 1);
}

TEST_F(AnimatorTest, SpeedScalesProgress) {
    Build();
    // Without Walking set, the transition back to idle would leave walk on the next step.
    animator->SetBool("Walking", true);
    animator->Play("walk");
    Step(15);
    float normal = animator->NormalizedTime();
    animator->Play("walk");
    // Play has put the time back to 0, so 15 frames at double speed reach 0.5 against 0.25 before.
    animator->SetSpeed(2.0f);
    Step(15);
    EXPECT_NEAR(animator->NormalizedTime(), 2.0f * normal, 1e-4f);
    EXPECT_NEAR(normal, 0.25f, 1e-4f);

    // Game time scale applies too.
    animator->Play("walk");
    animator->SetSpeed(1.0f);
    engine.Time().SetTimeScale(0.0f);
    Step(10);
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
    Build();
    animator->Play("fly");
    animator->AddTransition({"idle", "fly", {{AnimatorConditionMode::If, "x"}}});
    animator->AddState("walk", ArmClip("other", 1.0f, false, 0.0f, 0.0f));
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_FALSE(animator->HasState("fly"));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndDestroyedOneLeavesTheSystem) {
    Build();
    animator->SetBool("Walking", true);
    animator->Play("walk");
    Step(6);
    float held = animator->NormalizedTime();
    animator->SetEnabled(false);
    Step(6);
    EXPECT_EQ(animator->NormalizedTime(), held);
    animator->SetEnabled(true);
    Step(6);
    // Six frames before and six after the pause add up, so enabling resumes the state rather than
    // restarting it.
    EXPECT_NEAR(animator->NormalizedTime(), 2.0f * held, 1e-5f);

    auto& system = engine.Subsystems().Get<AnimationSystem>();
    EXPECT_EQ(system.PlayerCount(), 1);
    engine.Destroy(animator->GetObject());
    Step();
    EXPECT_EQ(system.PlayerCount(), 0);
}
