/*
 * Follows two toasts of different length from showing through fading to removal, checking the
 * trace events, the stacking order and the boxes in the draw list.
 */
#include "UiFixture.h"

#include "platform/ui/ToastOverlay.h"

using Toasts = UiFixture;

TEST_F(Toasts, ExpireAfterTheirDurationOnUnscaledTimeAndAreTraced) {
    std::vector<std::string> traced;
    engine.Trace().AddListener([&traced](const TraceEvent& e) {
        if (e.kind == "toast") traced.push_back(std::get<std::string>(*e.Field("text")));
    });
    // With game time stopped, the toasts can only expire if they count unscaled time.
    engine.Time().SetTimeScale(0.0f);
    auto& toasts = engine.Subsystems().Get<ToastOverlay>();
    toasts.Show("Checkpoint", true);
    toasts.Show("Saved");
    EXPECT_EQ(traced, (std::vector<std::string>{"Checkpoint", "Saved"}));

    Step();
    const auto& quads = Ui().DrawList().Quads();
    ASSERT_FALSE(quads.empty());
    // Newest lowest: the first box drawn ("Saved") sits below the second one.
    std::vector<Rect> boxes;
    for (const UiQuad& q : quads)
        if (q.textureId == 0) boxes.push_back(q.rect);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_GT(boxes[0].y, boxes[1].YMax());
    for (const Rect& box : boxes)
        EXPECT_NEAR(box.Center().x, 960.0f, 1.0f);

    // The checks fall at about 1.8, 2.05 and 3.55 seconds. The short toast must end between the
    // first two and the long one between the last two.
    StepSeconds(1.8);
    float shortAlpha = -1.0f;
    // The box is recognised by its rect, which works because neither toast has moved yet.
    for (const UiQuad& q : Ui().DrawList().Quads())
        if (q.rect == boxes[0]) shortAlpha = q.color.a;
    EXPECT_GT(shortAlpha, 0.0f);
    EXPECT_LT(shortAlpha, 0.8f * 0.5f) << "the short one is fading";
    StepSeconds(0.25);
    ASSERT_EQ(toasts.Toasts().size(), 1u);
    EXPECT_EQ(toasts.Toasts()[0].text, "Checkpoint");
    StepSeconds(1.5);
    EXPECT_TRUE(toasts.Toasts().empty());
    EXPECT_TRUE(Ui().DrawList().Empty());
}
