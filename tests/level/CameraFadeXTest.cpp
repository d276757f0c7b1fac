/*
 * Runs the camera fade on one UI image and checks its alpha, visibility and callbacks as frames
 * pass. The fixture builds the image and the fade in a scene and turns the engine's "fade" trace
 * events into short strings, so a test can also tell which fades were started. A fade takes its
 * first step inside the starting call and then advances with scaled game time. Starting another
 * one drops the running fade together with its callback.
 */
#include "EngineFixture.h"

#include "level/CameraFadeX.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <string>
#include <vector>

namespace {
class Fade : public EngineFixture {
protected:
    Fade() {
        LoadAndStep("GamePlay", [this](Scene& s) {
            SceneObject& canvas = s.CreateObject("FadeCanvas");
            canvas.AddComponent<Canvas>();
            SceneObject& imageObject = s.CreateObject("FadeImage", &canvas.GetTransform());
            image = &imageObject.AddComponent<Image>();
            // White at half alpha is neither the fade colour nor an end value of a fade, so a fade
            // that kept the image's own colour would show up.
            image->SetColor({1, 1, 1, 0.5f});
            imageObject.SetActive(false);
            fade = &s.CreateObject("CameraFadeX").AddComponent<CameraFadeX>();
            // With a straight line from 0 to 1 the alpha equals the elapsed share of the duration:
            // 2 s into a 5 s fade it is 0.4.
            fade->fadeAnim = AnimationCurve::Linear(0, 0, 1, 1);
            fade->fadeImage = image;
        });
        engine.Trace().AddListener([this](const TraceEvent& e) {
            // to_string gives six decimals and the first three characters are kept, so 1.0 becomes
            // "1.0" and 0.35 would read "0.3". This suits durations below 10 s.
            if (e.kind == "fade")
                fades.push_back(std::get<std::string>(*e.Field("dir")) + " " +
                                std::to_string(std::get<double>(*e.Field("duration"))).substr(0, 3));
        });
    }
    float Alpha() const { return image->GetColor().a; }
    bool Shown() const { return image->GetObject().ActiveSelf(); }

    Image* image = nullptr;
    CameraFadeX* fade = nullptr;
    std::vector<std::string> fades;
};
} // namespace

TEST_F(Fade, InGoesFromClearToTheFadeColourAndCompletesOnce) {
    int done = 0;
    fade->In(1.0f, false, [&] { ++done; });
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Alpha(), 1.0f / 60.0f, 1e-4f) << "first step runs at once";
    EXPECT_EQ(image->GetColor().r, 0.0f) << "fade colour black, not the image's own";
    StepSeconds(0.5);
    // The extra sixtieth is the step already taken inside In.
    EXPECT_NEAR(Alpha(), 0.5f + 1.0f / 60.0f, 1e-3f);
    StepSeconds(0.5);
    // Two spare frames absorb rounding in the summed frame times and let the completion run.
    Step(2);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Shown()) << "kept: disableImage false";
    StepSeconds(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fades, (std::vector<std::string>{"in 1.0"}));
}

TEST_F(Fade, AnInterruptedFadeNeverCallsBackAndTheNewOneRunsFromOpaque) {
    bool called = false;
    fade->In(5.0f, true, [&] { called = true; });
    StepSeconds(2.0);
    EXPECT_NEAR(Alpha(), 0.4f, 0.01f);
    fade->Out(1.0f, true);
    // Out has already taken one step of 1/60, which leaves about 0.983.
    EXPECT_GT(Alpha(), 0.98f) << "Out starts from opaque whatever was shown";
    StepSeconds(0.5);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    StepSeconds(0.5);
    Step(2);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Shown()) << "hidden: disableImage true";
    // About 7 s have passed since the 5 s In began, so its callback would have run by now had it
    // survived.
    StepSeconds(4.0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(fades, (std::vector<std::string>{"in 5.0", "out 1.0"}));
}

// The rifle's zoom toggled twice within its fade: the second In restarts from clear, and only its own
// callback runs, once, when it completes.
TEST_F(Fade, AnInInterruptedByAnotherInRunsOnlyTheLastCallback) {
    std::vector<std::string> calls;
    fade->In(0.2f, false, [&] { calls.push_back("first"); });
    StepSeconds(0.1);
    EXPECT_NEAR(Alpha(), 0.5f, 0.1f);
    fade->In(0.2f, false, [&] { calls.push_back("second"); });
    // One step of 1/60 s in a 0.2 s fade gives about 0.083.
    EXPECT_LT(Alpha(), 0.1f) << "the new fade starts from clear";
    StepSeconds(0.15);
    EXPECT_TRUE(calls.empty()) << "the first one's time is up, but it was stopped";
    StepSeconds(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Shown()) << "kept: disableImage false";
    StepSeconds(1.0);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(fades, (std::vector<std::string>{"in 0.2", "in 0.2"}));
}

TEST_F(Fade, CallbackMayStartTheNextFade) {
    // The rifle zoom: In, then from its callback Out.
    int zoomed = 0, back = 0;
    // The Out is started while the In is completing, so the end of the In must not stop or hide
    // the fade its callback has just begun. Both take 0.55 s, well inside the second stepped
    // below.
    fade->In(0.2f, false, [&] {
        ++zoomed;
        fade->Out(0.35f, true, [&] { ++back; });
    });
    StepSeconds(1.0);
    EXPECT_EQ(zoomed, 1);
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(Fade, FrozenTimeHoldsTheFade) {
    bool called = false;
    engine.Time().SetTimeScale(0.0f);
    // In takes its first step at once, so without this frame it would still advance by a normal
    // frame time.
    Step(); // the frozen frame times start with the next frame
    fade->In(1.0f, true, [&] { called = true; });
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(fade->Timer(), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(called);
    engine.Time().SetTimeScale(1.0f);
    StepSeconds(1.1);
    EXPECT_TRUE(called);
}

TEST_F(Fade, ZeroDurationSetsTheEndAtOnceAndCompletesNextFrame) {
    // The frozen pass shows that completion waits for the next frame and not for game time to
    // move.
    for (float scale : {1.0f, 0.0f}) {
        engine.Time().SetTimeScale(scale);
        Step();
        bool called = false;
        fade->In(0.0f, true, [&] { called = true; });
        EXPECT_FLOAT_EQ(Alpha(), 1.0f) << scale;
        EXPECT_FALSE(called) << scale;
        Step();
        EXPECT_TRUE(called) << scale;
        EXPECT_FALSE(Shown()) << scale;
    }
}

TEST_F(Fade, InOutHoldsThenClearsAndCallsBackOnce) {
    int done = 0;
    // The phases end at about 0.5 s, 1.5 s and 2.0 s. The checks fall at 0.6 s, 1.4 s and 2.2 s:
    // opaque, still held, then cleared.
    fade->InOut(0.5f, true, 1.0f, [&] { ++done; });
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "held for the interval";
    EXPECT_TRUE(Shown());
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(fades, (std::vector<std::string>{"in 0.5", "out 0.5"}));
}

TEST_F(Fade, OnlyOneFadePerSceneAndItDiesWithTheScene) {
    EXPECT_EQ(CameraFadeX::Instance(), fade);
    // The Ref turns false when its object is destroyed. The plain `fade` pointer must not be used
    // after the load below.
    Ref<CameraFadeX> old = fade;
    bool called = false;
    fade->In(1.0f, false, [&] { called = true; });
    LoadAndStep("MainMenu", [](Scene& s) { s.CreateObject("MainMenuRoot"); });
    EXPECT_FALSE(old) << "not kept across scene loads";
    StepSeconds(1.5);
    EXPECT_FALSE(called) << "its fade ended with it";
    EXPECT_EQ(CameraFadeX::Instance(), nullptr) << "none made for the new scene";
    EXPECT_EQ(engine.Find("CameraFadeX"), nullptr);
}
