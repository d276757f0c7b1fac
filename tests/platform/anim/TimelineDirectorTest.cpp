/*
 * Checks a cutscene director that moves a camera along keys, switches objects on and off at set
 * times and reports completion. Build leaves the cutscene object inactive, so activating it is
 * what starts playback, unless play on enable is turned off. The tests then step through time or
 * skip ahead and look at the scene objects and the completion count.
 */
#include "EngineFixture.h"

#include "platform/anim/TimelineDirector.h"

class TimelineDirectorTest : public EngineFixture {
protected:
    void Build() {
        LoadAndStep("S", [&](Scene& s) {
            camera = &s.CreateObject("Camera");
            door = &s.CreateObject("Door");
            door->SetActive(false);
            lamp = &s.CreateObject("Lamp");
            cutscene = &s.CreateObject("Cutscene");
            director = &cutscene->AddComponent<TimelineDirector>();
            director->SetCameraTarget(&camera->GetTransform());
            director->AddCameraKey(0.0f, {0, 2, 0}, Quaternion::Identity);
            director->AddCameraKey(3.0f, {0, 2, 10}, Quaternion::Euler(0, 90, 0));
            // The door is given as an object and the lamp by name. Both start in the opposite
            // state, so a switch that has run is visible.
            director->AddSwitch(1.0f, *door, true);
            director->AddSwitch(2.0f, "Lamp", false);
            director->SetOnComplete([this] { ++completions; });
            cutscene->SetActive(false);
        });
    }
    SceneObject* camera = nullptr;
    SceneObject* door = nullptr;
    SceneObject* lamp = nullptr;
    SceneObject* cutscene = nullptr;
    TimelineDirector* director = nullptr;
    int completions = 0;
};

TEST_F(TimelineDirectorTest, ActivationPlaysSwitchesAtTheirTimesAndCompletesOnce) {
    Build();
    // The last camera key, at 3 s, sets the duration, as the last switch comes at 2 s.
    EXPECT_FLOAT_EQ(director->Duration(), 3.0f);
    EXPECT_FALSE(director->IsPlaying());
    cutscene->SetActive(true);
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(0, 2, 0));

    StepSeconds(0.95);
    EXPECT_FALSE(door->ActiveSelf());
    StepSeconds(0.1);
    EXPECT_TRUE(door->ActiveSelf());
    EXPECT_TRUE(lamp->ActiveSelf());
    StepSeconds(1.0);
    EXPECT_FALSE(lamp->ActiveSelf());
    float z = camera->GetTransform().Position().z;
    EXPECT_GT(z, 5.0f);
    EXPECT_LT(z, 10.0f);

    StepSeconds(1.0);
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(0, 2, 10));
    EXPECT_EQ(camera->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0));
    Step(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimelineDirectorTest, SkipAppliesEverythingLeftAndStopHoldsStill) {
    Build();
    // Must precede the activation below, which would otherwise start playback.
    director->SetPlayOnEnable(false);
    cutscene->SetActive(true);
    EXPECT_FALSE(director->IsPlaying());
    director->Play();
    StepSeconds(0.5);
    director->Stop();
    StepSeconds(2.0);
    EXPECT_FALSE(door->ActiveSelf());
    director->Play();
    // No step follows: Skip applies the switches and calls the completion callback before it
    // returns.
    director->Skip();
    EXPECT_TRUE(door->ActiveSelf());
    EXPECT_FALSE(lamp->ActiveSelf());
    EXPECT_EQ(completions, 1);
}
