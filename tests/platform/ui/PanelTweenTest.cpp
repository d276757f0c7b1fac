/*
 * Opens, closes and reverses a panel's animation in a full UI scene while the game's time scale is
 * 0. Calls on PanelTween start the animation and frame steps carry it forward, and the test reads
 * the result from the panel's alpha, scale, active flag and the UI draw list.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PanelTween.h"

using PanelTweens = UiFixture;

TEST_F(PanelTweens, OpenAndCloseRunOnUnscaledTimeAndCloseDeactivates) {
    LoadAndStep("S", [](Scene& s) {
        Canvas& canvas = AddCanvas(s, "Canvas");
        auto& panel = AddImage(s, "Pause", canvas.GetObject(), {0, 0}, {400, 300}).GetObject();
        panel.AddComponent<PanelTween>().SetDuration(0.3f);
        // Starting inactive means Open has to switch the object on before the animation can show
        // anything.
        panel.SetActive(false);
    });
    // Scaled time stops here, so each change seen below must come from unscaled time.
    engine.Time().SetTimeScale(0.0f);
    const double scaledStart = engine.Time().Time();
    SceneObject& panel = Object("Pause");
    PanelTween& tween = Get<PanelTween>("Pause");
    EXPECT_FALSE(tween.IsOpen());
    int closed = 0;
    tween.SetOnClosed([&closed] { ++closed; });

    tween.Open();
    EXPECT_TRUE(panel.ActiveSelf()) << "active before the open plays";
    EXPECT_TRUE(tween.IsOpen());
    // Half of the 0.3 s duration: both alpha and scale should be caught partway.
    StepSeconds(0.15);
    float alpha = Get<CanvasGroup>("Pause").Alpha();
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_LT(panel.GetTransform().LocalScale().x, 1.0f);
    // An assert rather than an expect, because the next line indexes the first quad.
    ASSERT_EQ(Ui().DrawList().Size(), 1u);
    EXPECT_LT(Ui().DrawList().Quads()[0].rect.width, 400.0f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("Pause").Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(tween.IsAnimating());
    tween.Open();
    EXPECT_FALSE(tween.IsAnimating()) << "already open";

    // The panel is open, so Toggle takes the closing path. It counts as closed at once, though the
    // object stays active until the fade ends.
    tween.Toggle();
    EXPECT_FALSE(tween.IsOpen());
    StepSeconds(0.15);
    EXPECT_TRUE(panel.ActiveSelf()) << "still fading out";
    StepSeconds(0.25);
    // After 0.4 s the fade is over: the object is switched off, the callback has fired once and
    // nothing is drawn.
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Ui().DrawList().Empty());

    // Reopening halfway through a close turns it around and the panel stays up.
    tween.Open();
    StepSeconds(0.4);
    tween.Close();
    StepSeconds(0.1);
    tween.Open();
    StepSeconds(0.5);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("Pause").Alpha(), 1.0f);
    // The interrupted close must not report itself, even though 0.5 s is more than it needed to
    // finish.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine.Time().Time(), scaledStart) << "scaled time never moved";
}
