/*
 * Runs CameraShaker inside a stepped engine scene and checks that shakes move the holder, end on
 * time and leave its local pose exactly as it was. Build must come first in each fixture test,
 * since it creates the holder and sets the pointers that the test then uses. A separate test
 * samples ShakeNoise directly for range, smoothness and dependence on the seed.
 */
#include "EngineFixture.h"

#include "platform/motion/CameraShaker.h"
#include "platform/motion/ShakeNoise.h"
#include "platform/scene/Behaviour.h"

#include <cmath>

namespace {

/// Sets the holder's position every frame, as a follow script does.
struct Follower : Behaviour {
    Vector3 target;
    void Update() override { GetTransform().SetLocalPosition(target); }
};

class CameraShakerTest : public EngineFixture {
protected:
    // The rig sits at x = 5, so the holder's local and world positions differ and a mix-up between
    // them would show. The rest pose is set before the shaker is added.
    void Build() {
        LoadAndStep("S", [&](Scene& s) {
            SceneObject& rig = s.CreateObject("Rig");
            rig.GetTransform().SetPosition({5, 0, 0});
            holder = &s.CreateObject("Holder", &rig.GetTransform());
            holder->GetTransform().SetLocalPosition(kRestPosition);
            holder->GetTransform().SetLocalRotation(kRestRotation);
            shaker = &holder->AddComponent<CameraShaker>();
        });
    }
    // Compares exactly, because a rest pose recovered by subtracting offsets could pick up
    // rounding errors that a tolerance would hide.
    bool AtRest() const {
        const Transform& t = holder->GetTransform();
        return Vector3::ExactlyEquals(t.LocalPosition(), kRestPosition) &&
               Quaternion::ExactlyEquals(t.LocalRotation(), kRestRotation);
    }

    const Vector3 kRestPosition{1.0f, 1.7f, -0.3f};
    const Quaternion kRestRotation = Quaternion::Euler(10.0f, 33.0f, 0.0f);
    SceneObject* holder = nullptr;
    CameraShaker* shaker = nullptr;
};

} // namespace

TEST_F(CameraShakerTest, ShakesAddUpThenTheHolderIsExactlyAtRest) {
    Build();
    CameraShakeHandle a = shaker->ShakeOnce(2.0f, 8.0f, 0.1f, 0.4f);
    CameraShakeHandle b = shaker->ShakeOnce(1.0f, 20.0f, 0.0f, 1.0f, {0.5f, 0.5f, 0.0f}, Vector3::Zero);
    EXPECT_EQ(shaker->ActiveShakeCount(), 2);
    bool moved = false;
    float largest = 0.0f;
    // These frames must outlast the first shake, 0.1 + 0.4 = 0.5 seconds, but not the second,
    // which lasts 1.0. The further 0.6 seconds below end that one too.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        moved |= !AtRest();
        largest = std::max(largest, shaker->PositionOffset().Magnitude());
    }
    EXPECT_TRUE(moved);
    // Never beyond both shakes at full strength: 2 * 0.15 + 1 * 0.5 per axis.
    EXPECT_LE(largest, std::sqrt(3.0f) * 0.8f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(shaker->ActiveShakeCount(), 1);
    EXPECT_FALSE(AtRest());
    StepSeconds(0.6);
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_TRUE(AtRest());
    EXPECT_EQ(shaker->PositionOffset(), Vector3::Zero);
}

TEST_F(CameraShakerTest, SustainedShakeHoldsUntilFadedOut) {
    Build();
    CameraShakeHandle rumble = shaker->StartShake(1.0f, 5.0f, 0.2f);
    StepSeconds(2.0);
    EXPECT_TRUE(rumble.IsActive());
    EXPECT_EQ(rumble.Fade(), 1.0f);
    rumble.StartFadeOut(0.5f);
    // Stops 0.05 seconds before the fade of 0.5 ends; the next 0.1 seconds carry it past the end.
    StepSeconds(0.45);
    EXPECT_TRUE(rumble.IsActive());
    StepSeconds(0.1);
    EXPECT_FALSE(rumble.IsActive());
    EXPECT_TRUE(AtRest());
    // Disabling mid-shake also puts the rest pose back.
    shaker->ShakeOnce(3.0f, 10.0f, 0.0f, 5.0f);
    Step(5);
    EXPECT_FALSE(AtRest());
    // No step follows, so the pose must be restored within this call.
    shaker->SetEnabled(false);
    EXPECT_TRUE(AtRest());
}

TEST_F(CameraShakerTest, PoseSetByAnotherScriptBecomesTheRestPose) {
    Build();
    // The follower rewrites only the position each frame. The shaker has to treat {0, 3, 0} as the
    // new rest position and not return to the one from Build, while the rotation keeps its
    // original rest value.
    auto& follower = holder->AddComponent<Follower>();
    follower.target = {0, 3, 0};
    shaker->ShakeOnce(2.0f, 10.0f, 0.0f, 0.5f);
    Step(10);
    EXPECT_NE(holder->GetTransform().LocalPosition(), Vector3(0, 3, 0));
    StepSeconds(0.5);
    EXPECT_TRUE(Vector3::ExactlyEquals(holder->GetTransform().LocalPosition(), {0, 3, 0}));
    EXPECT_TRUE(Quaternion::ExactlyEquals(holder->GetTransform().LocalRotation(), kRestRotation));
}

TEST(ShakeNoise, SmoothBoundedAndSeeded) {
    float maxStep = 0.0f;
    bool differs = false;
    for (int i = 0; i <= 4000; ++i) {
        float x = i * 0.005f;
        float v = ShakeNoise::Sample(x, 7);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        // Samples are 0.005 apart, so the limit of 0.05 below allows a slope of up to 10 per unit
        // of x.
        maxStep = std::max(maxStep, std::fabs(ShakeNoise::Sample(x + 0.005f, 7) - v));
        differs |= std::fabs(v - ShakeNoise::Sample(x, 8)) > 0.1f;
    }
    EXPECT_LT(maxStep, 0.05f); // no jumps between neighbouring samples
    EXPECT_TRUE(differs);
    EXPECT_EQ(ShakeNoise::Sample(3.0f, 7), 0.0f);
}
