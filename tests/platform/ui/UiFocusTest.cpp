/*
 * Checks how the key focus travels over a canvas of buttons, a toggle and a slider: by direction,
 * in order, into a dialog and back, and next to pointer use. The fixture builds the screen anew
 * for each test; the tests drive UiFocus through Move, Step, Submit and Cancel and read the result
 * back as the name of the focused object. Clicks on four of the buttons land in a shared list,
 * which shows what a key really pressed.
 */
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFocus.h"

namespace {
using D = UiFocus::Direction;

/// A screen of two rows (buttons A and B, toggle C and slider S), a locked button and a play button keys do
/// not reach below them, and a dialog (dim backdrop, Ok and Cancel) that starts closed.
class Focus : public UiFixture {
protected:
    void SetUp() override {
        LoadAndStep("S", [](Scene& s) {
            Canvas& canvas = AddCanvas(s, "Canvas");
            SceneObject& root = canvas.GetObject();
            for (auto [name, at] : {std::pair{"A", Vector2(-300, 200)}, {"B", Vector2(300, 200)},
                                    {"Locked", Vector2(-300, -200)}, {"Play", Vector2(300, -200)}})
                AddImage(s, name, root, at, {200, 80}).GetObject().AddComponent<Button>();
            AddImage(s, "C", root, {-300, 0}, {80, 80}).GetObject().AddComponent<Toggle>();
            Slider& slider = AddImage(s, "S", root, {300, 20}, {300, 30}).GetObject().AddComponent<Slider>();
            slider.SetRange(0, 10);
            Image& dim = AddImage(s, "Dialog", root, {0, 0}, {1920, 1080});
            for (auto [name, at] : {std::pair{"Ok", Vector2(-150, 0)}, {"Cancel", Vector2(150, 0)}})
                AddImage(s, name, dim.GetObject(), at, {200, 80}).GetObject().AddComponent<Button>();
            dim.GetObject().SetActive(false);
        });
        // Two different ways out of the reach of keys: Locked cannot be used at all, while Play
        // stays interactable and is just not navigable.
        Get<Button>("Locked").SetInteractable(false);
        Get<Button>("Play").SetNavigable(false);
        // Ok and Cancel already sit under the inactive dialog here, so Get has to find inactive
        // objects too. The captured name points to a string literal, which outlives the loop.
        for (const char* name : {"A", "B", "Ok", "Cancel"})
            Get<Button>(name).OnClick().Add([this, name] { clicks.push_back(name); });
    }
    UiFocus& F() { return UiFocus::Of(engine); }
    std::string Focused() {
        Selectable* s = F().Focused();
        return s ? s->GetObject().Name() : "";
    }
    // Builds the draw list first, so the count reflects the focus at the time of the call.
    size_t QuadsDrawn() {
        Ui().Build();
        return Ui().DrawList().Size();
    }

    std::vector<std::string> clicks;
};
} // namespace

TEST_F(Focus, StartsOnTheFirstControlInReadingOrderAndMovesByDirectionAndOrder) {
    EXPECT_EQ(Focused(), "A");
    // A move with nothing to reach leaves the focus where it is: the second Right stays on B, and
    // the second Down stays on C although Locked lies below it.
    const struct {
        D way;
        const char* to;
    } moves[] = {{D::Right, "B"}, {D::Right, "B"}, {D::Down, "S"}, {D::Up, "B"}, {D::Left, "A"},
                 {D::Down, "C"},  {D::Down, "C"},  {D::Right, "S"}};
    for (const auto& m : moves) {
        F().Move(m.way);
        EXPECT_EQ(Focused(), m.to) << "the locked button and the play button are never reached";
    }
    std::vector<std::string> order;
    // The moves ended on S, so the first step wraps to A. S is centred 20 higher than C, yet C
    // comes first: S spans heights 5 to 35, within C's -40 to 40, and the two read as one row.
    for (int i = 0; i < 5; ++i) {
        F().Step(false);
        order.push_back(Focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "S", "A"})) << "round at the end";
    F().Step(true);
    EXPECT_EQ(Focused(), "S");
}

TEST_F(Focus, SubmitClicksAButtonFlipsAToggleAndSidewaysStepsASlider) {
    EXPECT_TRUE(F().Submit());
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    F().Move(D::Down);
    F().Submit();
    EXPECT_TRUE(Get<Toggle>("C").IsOn());
    F().Move(D::Right);
    ASSERT_EQ(Focused(), "S");
    // With the focus already on the slider, a sideways move changes the value: one step is 10 / 20
    // = 0.5, so two give 1.0 and one back leaves 0.5.
    F().Move(D::Right);
    F().Move(D::Right);
    EXPECT_FLOAT_EQ(Get<Slider>("S").Value(), 1.0f) << "two twentieths of 0..10";
    F().Move(D::Left);
    EXPECT_FLOAT_EQ(Get<Slider>("S").Value(), 0.5f);
    EXPECT_EQ(Focused(), "S") << "left and right stay on the slider";
}

TEST_F(Focus, ADialogTakesTheFocusAndGivesItBackWhenItCloses) {
    Get<Button>("Cancel").SetFocusFirst(true);
    Get<Button>("Cancel").SetCancels(true);
    EXPECT_FALSE(F().Cancel()) << "no control for the back key in reach";
    F().Move(D::Right);
    Object("Dialog").SetActive(true);
    EXPECT_EQ(Focused(), "Cancel") << "the screen behind the backdrop is out of reach";
    F().Move(D::Left);
    // Up finds nothing from Ok, because A and B lie behind the backdrop.
    F().Move(D::Up);
    EXPECT_EQ(Focused(), "Ok");
    Object("Dialog").SetActive(false);
    EXPECT_EQ(Focused(), "B");
    // Cancel is marked to take the focus first, but the remembered Ok goes before it.
    Object("Dialog").SetActive(true);
    EXPECT_EQ(Focused(), "Ok") << "opened again, the dialog's last focus";
    // The back key clicks the button marked with SetCancels, even though the focus is on Ok.
    EXPECT_TRUE(F().Cancel());
    EXPECT_EQ(clicks, std::vector<std::string>{"Cancel"});
}

TEST_F(Focus, TheRingIsDrawnUntilThePointerMovesAndComesBackWithTheNextKey) {
    ASSERT_EQ(Focused(), "A");
    const size_t withRing = QuadsDrawn();
    // Pointer positions count from the top left with y down: B, at (300, 200) from the centre of
    // 1920x1080, is at 960 + 300 = 1260 and 540 - 200 = 340.
    Events().PointerMove(UiEventSystem::kMousePointer, {1260, 340});
    const size_t withoutRing = QuadsDrawn();
    EXPECT_EQ(withRing, withoutRing + 4) << "four sides";
    EXPECT_EQ(Focused(), "B") << "the control under the pointer takes the focus";
    F().Move(D::Left);
    EXPECT_EQ(QuadsDrawn(), withRing);
    EXPECT_EQ(Focused(), "A");

    // Locked and Play are out of reach already, so disabling these four leaves nothing to focus
    // and no ring to draw.
    Get<Button>("A").SetInteractable(false);
    Get<Button>("B").SetInteractable(false);
    Get<Toggle>("C").SetInteractable(false);
    Get<Slider>("S").SetInteractable(false);
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(F().Submit());
    EXPECT_EQ(QuadsDrawn(), withoutRing);
    EXPECT_FALSE(F().AnyInReach());
}
