/*
 * Drives a ClipPlayer through a small scene and reads the pose back from the animated Transform.
 * Build creates a Gate object that carries the player, a child called Door, and three clips whose
 * curves find the child by name. The tests start clips, advance time with Step or StepSeconds and
 * compare the door's position or angle. Build fills the door and player pointers, so it has to run
 * first.
 */
#include "EngineFixture.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"

#include <memory>

namespace {

// The curve has the value x over its whole length, so a blend of two such clips depends on the
// fade's weight and not on the playing time.
std::shared_ptr<AnimationClip> Hold(const std::string& name, float x, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    clip->SetCurve("Door", AnimatedProperty::LocalPositionX, AnimationCurve::Constant(0.0f, length, x));
    return clip;
}

class ClipPlayerTest : public EngineFixture {
protected:
    void Build() {
        LoadAndStep("S", [&](Scene& s) {
            SceneObject& root = s.CreateObject("Gate");
            door = &s.CreateObject("Door", &root.GetTransform()).GetTransform();
            player = &root.AddComponent<ClipPlayer>();
            player->AddClip(Hold("closed", 0.0f, 1.0f, true));
            player->AddClip(Hold("open", 10.0f, 1.0f, true));
            auto swing = std::make_shared<AnimationClip>("swing", 0.5f, false);
            swing->SetCurve("Door", AnimatedProperty::LocalEulerY,
                            AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 90.0f));
            player->AddClip(swing);
        });
    }
    Transform* door = nullptr;
    ClipPlayer* player = nullptr;
};

} // namespace

TEST_F(ClipPlayerTest, PlaysDefaultClipAutomatically) {
    Build();
    Step();
    // Nothing called Play: closed, the first clip added, has to start by itself.
    EXPECT_TRUE(player->IsPlaying("closed"));
}

TEST_F(ClipPlayerTest, CrossFadeBlendsAndEndsOnTheNewClip) {
    Build();
    player->Play("closed");
    Step();
    EXPECT_TRUE(player->CrossFade("open", 0.5f));
    StepSeconds(0.25);
    EXPECT_TRUE(player->IsCrossFading());
    EXPECT_TRUE(player->IsPlaying("closed"));
    // Halfway through the fade the weight is 0.25 / 0.5 = 0.5, so x is 0.5 * 10 = 5. The tolerance
    // of 0.4 equals 0.02 s of fading.
    EXPECT_NEAR(door->LocalPosition().x, 5.0f, 0.4f);
    StepSeconds(0.3);
    EXPECT_FALSE(player->IsCrossFading());
    EXPECT_EQ(player->CurrentClipName(), "open");
    EXPECT_FALSE(player->IsPlaying("closed"));
    EXPECT_EQ(door->LocalPosition().x, 10.0f);
}

TEST_F(ClipPlayerTest, NonLoopingClipStopsAndKeepsItsLastPose) {
    Build();
    player->Play("swing");
    StepSeconds(0.6);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(door->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(player->Play("missing"));
    player->Play("open");
    player->Stop();
    Step();
    EXPECT_FALSE(player->IsPlaying());
}

// The clip's targets are found again after the hierarchy changes: a renamed child, a new one of that name.
TEST_F(ClipPlayerTest, FollowsTheHierarchyAsItChanges) {
    Build();
    player->Play("open");
    Step();
    EXPECT_EQ(door->LocalPosition().x, 10.0f);
    door->GetObject().SetName("OldDoor");
    // Reset to zero so that any further animation of the renamed door would show as 10.
    door->SetLocalPosition(Vector3::Zero);
    Scene& scene = player->GetObject().GetScene();
    Transform& fresh = scene.CreateObject("Door", &player->GetTransform()).GetTransform();
    Step();
    EXPECT_EQ(door->LocalPosition().x, 0.0f) << "the renamed child is left alone";
    EXPECT_EQ(fresh.LocalPosition().x, 10.0f) << "the new child of the clip's name is animated";
    // The object keeps the name Door, so it is its place outside the Gate that must end the
    // animation.
    fresh.SetParent(nullptr);
    fresh.SetLocalPosition(Vector3::Zero);
    Step();
    EXPECT_EQ(fresh.LocalPosition().x, 0.0f) << "a child moved away is no longer animated";
}
