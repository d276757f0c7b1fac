/*
 * Checks the procedural models' structure, materials, size and animation without looking at a
 * rendered picture. Each test builds a model through the fixture, which loads a scene for it and
 * hooks counters to its footstep and kill events, then steps game time and reads back state names,
 * part positions or counts. The step lengths are tied to clip and transition durations, so
 * retiming a clip can mean changing them. The counters run on across builds, so a test zeroes them
 * just before the stretch it measures.
 */
#include "EngineFixture.h"
#include "ModelCases.h"

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/log/LogRecorder.h"
#include "platform/render/Material.h"

#include <cmath>

namespace {
/// Every local pose below a model, to tell whether a clip moved anything.
void CollectPose(const Transform& t, std::vector<float>& out) {
    const Vector3 p = t.LocalPosition(), s = t.LocalScale();
    const Quaternion q = t.LocalRotation();
    // Ten numbers per transform, parent before children, so two poses of the same unchanged tree
    // line up index by index.
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z})
        out.push_back(v);
    for (int i = 0; i < t.ChildCount(); ++i)
        CollectPose(*t.GetChild(i), out);
}
std::vector<float> Pose(const Transform& t) {
    std::vector<float> out;
    CollectPose(t, out);
    return out;
}

// The largest difference of any single number, so one moving part is enough to show. Numbers past
// the shorter list are ignored, and an empty list gives 0.
float Change(const std::vector<float>& a, const std::vector<float>& b) {
    float most = 0.0f;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        most = std::max(most, std::fabs(a[i] - b[i]));
    return most;
}

class Models : public EngineFixture {
protected:
    SceneObject& Build(const ModelCase& model) {
        SceneObject* root = nullptr;
        LoadAndStep(model.name, [&](Scene& s) {
            root = &model.build(s, nullptr);
            // Hooked up while the scene is being built, so the handlers are in place before the
            // test plays any clip.
            CountEvents(*root);
        });
        return *root;
    }
    /// Counts the calls of the creatures' animation events on `model`, as their behaviours take them.
    void CountEvents(SceneObject& model) {
        AnimationEventReceiver& receiver = AnimationEventReceiver::On(model);
        receiver.Register("PlayFootSteps", [this](const AnimationEvent&) { ++footsteps; });
        receiver.Register("KillPlayer", [this](const AnimationEvent&) { ++kills; });
    }
    // Only for models that carry an Animator, as the result is dereferenced unchecked.
    Animator& AnimatorOf(const char* name) { return *Build(ModelCaseNamed(name)).GetComponent<Animator>(); }
    int footsteps = 0;
    int kills = 0;
};
} // namespace

TEST_F(Models, HaveTheirNamedPartsAndEveryClipMovesThemWithoutAWarning) {
    for (const ModelCase& model : ModelCases()) {
        SCOPED_TRACE(model.name);
        // A fresh recorder for each model, so a warning is reported against the model whose build
        // or clips caused it.
        LogRecorder recorder;
        SceneObject& root = Build(model);
        for (const std::string& part : model.parts)
            EXPECT_NE(FindPart(root.GetTransform(), part), nullptr) << part;
        const auto renderers = root.GetComponentsInChildren<MeshRenderer>();
        EXPECT_GE(renderers.size(), 5u);
        for (MeshRenderer* r : renderers)
            EXPECT_TRUE(r->GetMesh() && r->GetMaterial()) << r->GetObject().Name();

        auto* animator = root.GetComponent<Animator>();
        auto* player = root.GetComponent<ClipPlayer>();
        EXPECT_EQ(animator != nullptr || player != nullptr, !model.clips.empty());
        for (const std::string& clip : model.clips) {
            SCOPED_TRACE(clip);
            if (animator) {
                ASSERT_TRUE(animator->HasState(clip));
                // The rifle only stays in its run while running.
                animator->SetBool("isRunning", clip == "Run");
                animator->Play(clip);
            } else {
                ASSERT_TRUE(player->HasClip(clip));
                player->Play(clip);
            }
            // Lets the clip take hold before its name is read and the first pose is taken; the
            // second pose, 0.1 s later, must differ from it.
            StepSeconds(0.05);
            EXPECT_EQ(animator ? animator->CurrentStateName() : player->CurrentClipName(), clip);
            const std::vector<float> early = Pose(root.GetTransform());
            StepSeconds(0.1);
            EXPECT_GT(Change(early, Pose(root.GetTransform())), 1e-5f) << "the clip moves a part";
            // Runs on well past the start, so that warnings raised later in the clip or on leaving
            // it are recorded too.
            StepSeconds(4.0);
        }
        EXPECT_EQ(recorder.Count(LogLevel::Warning), 0)
            << (recorder.Lines().empty() ? "" : recorder.Lines()[0].text);
    }
}

TEST_F(Models, EverySurfaceIsTexturedAndLit) {
    // Comparing with an empty list makes a failure print the offending parts and their materials.
    for (const ModelCase& model : ModelCases())
        EXPECT_EQ(FlatParts(Build(model)), std::vector<std::string>{}) << model.name;
}

TEST_F(Models, AreBuiltToSize) {
    struct Size {
        const char* name;
        // A pointer to member picks the one axis that is measured: &Vector3::z for the rifle's
        // length, &Vector3::y for a figure's height.
        float Vector3::*axis;
        float low, high;
    };
    const Size sizes[] = {
        {"Rifle", &Vector3::z, 1.05f, 1.15f},      {"Bird", &Vector3::x, 1.15f, 1.25f},
        {"DeadBird", &Vector3::z, 0.5f, 0.7f},     {"Humanoid", &Vector3::y, 1.9f, 2.1f},
        {"Wickmaw", &Vector3::y, 3.7f, 4.4f},      {"Radio", &Vector3::x, 0.5f, 0.7f},
        {"Bonfire", &Vector3::x, 2.0f, 2.6f},      {"ScaryDecor", &Vector3::y, 2.1f, 2.5f},
        {"HangingDecor", &Vector3::y, 2.7f, 3.0f}, {"DummyLamp", &Vector3::y, 1.9f, 2.1f},
    };
    for (const Size& size : sizes) {
        const PartBounds bounds = BoundsOf(Build(ModelCaseNamed(size.name)));
        EXPECT_GE(bounds.Size().*size.axis, size.low) << size.name;
        EXPECT_LE(bounds.Size().*size.axis, size.high) << size.name;
        // What stands, stands on its origin.
        if (size.axis == &Vector3::y) {
            EXPECT_NEAR(bounds.min.y, 0.0f, 0.05f) << size.name;
        }
    }
}

TEST_F(Models, RifleFollowsItsParametersAndWorksTheBoltOnReload) {
    Animator& rifle = AnimatorOf("Rifle");
    const Transform& root = rifle.GetTransform();
    const Transform& bolt = FindPart(root, "Bolt")->GetTransform();
    // Read at rest, before any reload, as the reference for both bolt checks at the end.
    const float boltRest = bolt.LocalPosition().z;
    // The flash comes out of the far end of the barrel.
    EXPECT_NEAR(FindPart(root, "Muzzle")->GetTransform().Position().z, BoundsOf(rifle.GetObject()).max.z,
                0.01f);
    EXPECT_EQ(rifle.CurrentStateName(), "Idle");

    rifle.SetBool("isRunning", true);
    StepSeconds(0.5);
    EXPECT_EQ(rifle.CurrentStateName(), "Run");
    rifle.SetBool("isRunning", false);
    StepSeconds(0.5);
    EXPECT_EQ(rifle.CurrentStateName(), "Idle");

    // Zooming takes two parameters: the bool is set to the wanted side first, then the trigger is
    // fired. Leaving the scope below does the same with false.
    rifle.SetBool("isZooming", true);
    rifle.SetTrigger("ZoomTrigger");
    StepSeconds(0.5);
    EXPECT_EQ(rifle.CurrentStateName(), "Zoom");
    // The raise shows in the local position of "Pose", so it is measured apart from where the
    // rifle's root stands.
    const Vector3 raised = FindPart(root, "Pose")->GetTransform().LocalPosition();
    EXPECT_LT(raised.x, -0.2f) << "moved across onto the eye";
    EXPECT_GT(raised.y, 0.1f);

    rifle.SetTrigger("ShootSniper");
    StepSeconds(0.1);
    EXPECT_EQ(rifle.CurrentStateName(), "Shoot");
    // 0.7 s after the trigger the shot is over. isZooming is still true, so the rifle must settle
    // in Zoom and not in Idle.
    StepSeconds(0.6);
    EXPECT_EQ(rifle.CurrentStateName(), "Zoom") << "back to the scope while zoomed";

    rifle.SetBool("isZooming", false);
    rifle.SetTrigger("ZoomTrigger");
    // Fired in the same frame as the zoom trigger, so the rifle has to leave the scope and still
    // reach Reload within the 0.55 s that follow.
    rifle.SetTrigger("ReloadSniper");
    StepSeconds(0.55);
    EXPECT_EQ(rifle.CurrentStateName(), "Reload");
    // Sampled in the middle of the reload, while the bolt is back; 1 s later it must have returned
    // to its rest position.
    EXPECT_LT(bolt.LocalPosition().z, boltRest - 0.05f) << "the bolt is drawn back";
    StepSeconds(1.0);
    EXPECT_EQ(rifle.CurrentStateName(), "Idle");
    EXPECT_NEAR(bolt.LocalPosition().z, boltRest, 1e-4f) << "and closed again";
}

TEST_F(Models, CreatureTriggersReachTheirStatesAndGaitsStepInTimeWithTheDrive) {
    Animator& enemy = AnimatorOf("Humanoid");
    const std::pair<const char*, const char*> triggers[] = {
        {"isWalking", "Walk"},     {"isChasing", "Run"},    {"isIdle", "Idle"},
        {"isAttacking", "Attack"}, {"isDamaged", "Scream"}, {"Die", "Die"}};
    // The triggers run in order on one enemy, so each state is entered from the one before it, and
    // Die comes last.
    for (auto [trigger, state] : triggers) {
        enemy.SetTrigger(trigger);
        StepSeconds(0.3);
        EXPECT_EQ(enemy.CurrentStateName(), state) << trigger;
    }

    // At the enemy's drives a walking stride takes 1.2 s and a running one 0.7 s: a footstep each half.
    enemy.Play("Walk");
    // Play enters Walk directly, although the loop above left the enemy in Die. The speed must be
    // the drive the stride time is stated for.
    enemy.SetSpeed(HumanoidModel::kWalkDrive);
    footsteps = 0;
    StepSeconds(3.6);
    // 3.6 s / 1.2 s is three strides of two steps, so six; the margin of one allows for a step
    // falling on either edge of the stretch.
    EXPECT_NEAR(footsteps, 6, 1);
    enemy.Play("Run");
    enemy.SetSpeed(HumanoidModel::kRunDrive);
    footsteps = 0;
    StepSeconds(2.1);
    // Again three strides, 2.1 s / 0.7 s, and so six steps.
    EXPECT_NEAR(footsteps, 6, 1);
    enemy.Play("Attack");
    enemy.SetSpeed(HumanoidModel::kAttackDrive);
    kills = 0;
    StepSeconds(1.1);
    // Exactly one: none would mean the blow lands later than 1.1 s at this drive, two that it
    // landed again within that time.
    EXPECT_EQ(kills, 1);

    Animator& wickmaw = AnimatorOf("Wickmaw");
    // The Wickmaw walks from the start, without a trigger.
    EXPECT_EQ(wickmaw.CurrentStateName(), "Walk");
    wickmaw.SetSpeed(WickmawModel::kWalkDrive);
    footsteps = 0;
    StepSeconds(4.2);
    // Six steps in 4.2 s is one each 0.7 s, or a stride of about 1.4 s.
    EXPECT_NEAR(footsteps, 6, 1);
    wickmaw.SetTrigger("Die");
    StepSeconds(3.5);
    EXPECT_EQ(wickmaw.CurrentStateName(), "Die");
    // Measured at the hips because the root need not move when the body falls; the standing model
    // is at least 3.7 tall.
    EXPECT_LT(FindPart(wickmaw.GetTransform(), "Hips")->GetTransform().Position().y, 1.0f) << "fallen";
}

TEST_F(Models, LampsHangAndGlowAndTheFixturesPointWhereTheyShould) {
    for (const char* name : {"Wickmaw", "DummyLamp"}) {
        SCOPED_TRACE(name);
        SceneObject& root = Build(ModelCaseNamed(name));
        const Transform& lamp = FindPart(root.GetTransform(), "Lamp")->GetTransform();
        SceneObject& glow = *FindPart(lamp, "LampGlow");
        EXPECT_GT(glow.GetComponent<MeshRenderer>()->GetMaterial()->EmissionColor().r, 0.5f);
        // The search starts at the glow and the parent is compared, so the light must be a direct
        // child of the glow and move with it.
        EXPECT_EQ(FindPart(glow.GetTransform(), "LampLight")->GetTransform().Parent(), &glow.GetTransform());
        // A dot product of 0.97 allows a tilt of about 14 degrees.
        EXPECT_GT(Vector3::Dot(lamp.Up(), Vector3::Up), 0.97f) << "hangs straight down";
        EXPECT_LT(glow.GetTransform().Position().y, lamp.Position().y);
        EXPECT_GT(glow.GetTransform().Position().y, 0.2f) << "clear of the ground";
    }

    SceneObject& fire = Build(ModelCaseNamed("Bonfire"));
    const Transform& point = FindPart(fire.GetTransform(), "BirdPoint")->GetTransform();
    // Either direction along x will do, hence fabs. The dead bird's length is its z axis, so the
    // point's forward is what has to follow the bar.
    EXPECT_GT(std::fabs(point.Forward().x), 0.99f) << "a dead bird's length runs along the bar";
    EXPECT_LT(FindPart(fire.GetTransform(), "FirePoint")->GetTransform().Position().y, point.Position().y);

    // The decor's code switches its first child: the hanging figure.
    SceneObject& decor = Build(ModelCaseNamed("HangingDecor"));
    // Taken by index and not by name, so Swing must stay the first child that the builder adds.
    const Transform& swing = *decor.GetTransform().GetChild(0);
    EXPECT_EQ(swing.GetObject().Name(), "Swing");
    // Only the rope is measured. Its top has to meet the origin of Swing, so that turning Swing
    // leaves the hanging point in place.
    EXPECT_NEAR(BoundsOf(*FindPart(swing, "Rope")).max.y, swing.Position().y, 0.01f)
        << "pivot at the rope's top";
}
