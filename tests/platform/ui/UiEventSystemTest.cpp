/*
 * Tests how pointer events reach UI controls: which graphic a raycast picks, when a press and
 * release make a click, and how buttons, toggles and sliders respond. The first group shares a
 * scene of overlapping images and a list of clicked names that its listeners fill. The second
 * builds its own scene for each control and records value changes in the same way. Pointer events
 * act at once, whereas tints and the draw list are read after a step.
 */
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {

/// The object named `name` in a scene being built (the engine's lookups see only loaded scenes).
SceneObject& Named(Scene& s, const std::string& name) {
    for (auto& o : s.Objects())
        if (o->Name() == name) return *o;
    // An unknown name fails the test but still yields a valid reference, so the scene must hold at
    // least one object.
    ADD_FAILURE() << "no object " << name;
    return *s.Objects().front();
}

// The middle of the fixture's 1920 x 1080 screen, where objects placed at offset 0, 0 are centred.
const Vector2 kCentre{960, 540};
const Vector2 kOutside{100, 100};

/// Two overlapping buttons on a canvas ("Back" below, "Front" a later sibling on top), and an overlay canvas
/// created first but sorted above, covering only the right part of them.
class UiEvents : public UiFixture {
protected:
    void SetUp() override {
        LoadAndStep("S", [](Scene& s) {
            Canvas& overlay = AddCanvas(s, "Overlay", 5);
            // Covers x 1060 to 1160 and y 490 to 590, while the buttons span 760 to 1160 and 440
            // to 640. The point 1110, 540 therefore lies on all three images and the screen centre
            // only on the buttons.
            AddImage(s, "Cover", overlay.GetObject(), {150, 0}, {100, 100});
            Canvas& canvas = AddCanvas(s, "Canvas", 0);
            for (const char* name : {"Back", "Front"}) {
                AddImage(s, name, canvas.GetObject(), {0, 0}, {400, 200});
                Named(s, name).AddComponent<Button>();
            }
        });
        // Listeners are added after loading because Get finds only objects in loaded scenes. The
        // captured name points to a string literal, so it stays valid after the loop.
        for (const char* name : {"Back", "Front"})
            Get<Button>(name).OnClick().Add([this, name] { clicks.push_back(name); });
    }
    std::string HitName(Vector2 at) {
        UiSystem::Hit hit = Ui().Raycast(at);
        // An empty name stands for a ray that hit nothing.
        return hit ? hit.graphic->GetObject().Name() : "";
    }

    std::vector<std::string> clicks;
};

} // namespace

TEST_F(UiEvents, RaycastPicksTheTopmostTargetThatIsHittable) {
    EXPECT_EQ(HitName(kCentre), "Front");
    EXPECT_EQ(HitName({1110, 540}), "Cover") << "a higher sorting order wins over creation order";
    EXPECT_EQ(HitName(kOutside), "");

    // Each change takes Front out of the raycast in a different way, and the ray must then reach
    // Back instead of stopping.
    const struct {
        const char* name;
        std::function<void()> change;
    } passThrough[] = {
        {"not a raycast target", [this] { Get<Image>("Front").SetRaycastTarget(false); }},
        {"group does not block",
         [this] { Object("Front").AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }},
        {"inactive", [this] { Object("Front").SetActive(false); }},
        {"graphic disabled", [this] { Get<Image>("Front").SetEnabled(false); }},
    };
    for (const auto& c : passThrough) {
        // Loads the scene again, so that what an earlier case did to Front does not carry over
        // into this one.
        SetUp();
        c.change();
        EXPECT_EQ(HitName(kCentre), "Back") << c.name;
    }
}

TEST_F(UiEvents, GroupThatStopsRaycastsAppliesToItsWholeSubtree) {
    SceneObject& canvas = Object("Canvas");
    canvas.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(HitName(kCentre), "");
    EXPECT_FALSE(Events().IsPointerOverUi(0));
    // The group is on Canvas alone, so Cover on the other canvas still catches the mouse.
    Events().PointerMove(UiEventSystem::kMousePointer, {1110, 540});
    EXPECT_TRUE(Events().IsPointerOverUi());
}

TEST_F(UiEvents, ClickIsDownAndUpOnTheSameButton) {
    Click(kCentre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});

    clicks.clear();
    Events().PointerDown(UiEventSystem::kMousePointer, kCentre);
    // The press stays with Front until the release, which is what lets the release below be
    // matched against it.
    EXPECT_EQ(Events().PressedBy(UiEventSystem::kMousePointer), &Get<Button>("Front"));
    Events().PointerMove(UiEventSystem::kMousePointer, kOutside);
    Events().PointerUp(UiEventSystem::kMousePointer, kOutside);
    // The reverse case: a press on empty space has no button, so letting go over Front must not
    // count as a click.
    Events().PointerDown(3, kOutside);
    Events().PointerUp(3, kCentre);
    EXPECT_TRUE(clicks.empty()) << "released outside, or pressed outside";

    // Two fingers on the same button each make their own click.
    Events().PointerDown(0, kCentre);
    // 20 px to the right is still on Front and well left of Cover. Each pointer id keeps its own
    // press, so the first release must not end the second one.
    Events().PointerDown(1, kCentre + Vector2(20, 0));
    Events().PointerUp(0, kCentre);
    Events().PointerUp(1, kCentre);
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_FALSE(Events().IsPointerOverUi(0)) << "a lifted finger is nowhere";
}

TEST_F(UiEvents, ButtonsThatAreNotInteractableIgnoreClicksButStillBlock) {
    auto& front = Get<Button>("Front");
    front.SetInteractable(false);
    Click(kCentre);
    // A direct call has to respect the flag just as a pointer click does.
    front.Click();
    EXPECT_TRUE(clicks.empty()) << "the button behind does not get it either";
    // The tint is brought up to date by the step, so it is read only afterwards.
    Step();
    EXPECT_EQ(Get<Image>("Front").Tint(), front.Colors().disabled);

    // The button's own flag is turned back on so that only the group can be what blocks the click.
    front.SetInteractable(true);
    Object("Canvas").AddComponent<CanvasGroup>().SetInteractable(false);
    Click(kCentre);
    front.Click();
    EXPECT_TRUE(clicks.empty()) << "a group above turns interaction off";
    EXPECT_EQ(front.State(), SelectionState::Disabled);
}

TEST_F(UiEvents, PressedButtonShowsItsTintInTheDrawList) {
    Events().PointerDown(UiEventSystem::kMousePointer, kCentre);
    Step();
    const Color pressed = Get<Button>("Front").Colors().pressed;
    bool found = false;
    // Back and Front share the same rect, so the rect alone does not tell them apart. It is enough
    // that one quad there has the pressed colour.
    for (const UiQuad& q : Ui().DrawList().Quads())
        if (q.rect == Get<RectTransform>("Front").ScreenRect()) found = found || q.color == pressed;
    EXPECT_TRUE(found);
    Events().PointerUp(UiEventSystem::kMousePointer, kCentre);
    EXPECT_EQ(Get<Button>("Front").State(), SelectionState::Highlighted) << "the mouse still hovers";
    Events().PointerMove(UiEventSystem::kMousePointer, kOutside);
    EXPECT_EQ(Get<Button>("Front").State(), SelectionState::Normal);
}

using UiControls = UiFixture;

TEST_F(UiControls, ToggleFlipsNotifiesAndKeepsItsGroupExclusive) {
    LoadAndStep("S", [](Scene& s) {
        Canvas& canvas = AddCanvas(s, "Canvas");
        auto& group = canvas.GetObject().AddComponent<ToggleGroup>();
        // Offsets of -200 and then 200 from the centre put the boxes at x 760 and 1160, the points
        // clicked below.
        int x = -200;
        for (const char* name : {"A", "B"}) {
            Image& box = AddImage(s, name, canvas.GetObject(), {static_cast<float>(x), 0}, {100, 100});
            Image& check = AddImage(s, std::string(name) + "Check", box.GetObject(), {0, 0}, {50, 50});
            // The check mark lies over the middle of its box, so it is taken out of raycasts to
            // let the click land on the box.
            check.SetRaycastTarget(false);
            auto& toggle = box.GetObject().AddComponent<Toggle>();
            toggle.SetGraphic(&check);
            toggle.SetGroup(&group);
            x += 400;
        }
    });
    std::vector<std::string> heard;
    for (const char* name : {"A", "B"})
        Get<Toggle>(name).OnValueChanged().Add(
            [&heard, name](bool on) { heard.push_back(name + std::string(on ? "+" : "-")); });
    Toggle& a = Get<Toggle>("A");
    Toggle& b = Get<Toggle>("B");
    // A toggle that is off keeps its graphic disabled, even before anything was clicked.
    EXPECT_FALSE(Get<Image>("ACheck").Enabled());

    Click({760, 540});
    EXPECT_TRUE(a.IsOn());
    EXPECT_TRUE(Get<Image>("ACheck").Enabled());
    Click({1160, 540});
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(a.IsOn());
    Click({1160, 540});
    EXPECT_TRUE(b.IsOn()) << "the group keeps one on";
    // Turning B on first reports A going off. The third click changed nothing and so adds no
    // entry.
    EXPECT_EQ(heard, (std::vector<std::string>{"A+", "A-", "B+"})) << "the old one goes off first";

    // Once outside the group, B is free to be switched off by a click.
    b.SetGroup(nullptr);
    Click({1160, 540});
    EXPECT_FALSE(b.IsOn());
    EXPECT_FALSE(Get<Image>("BCheck").Enabled());
}

TEST_F(UiControls, SliderFollowsThePointerInWholeNumbers) {
    LoadAndStep("S", [](Scene& s) {
        Canvas& canvas = AddCanvas(s, "Canvas");
        Image& back = AddImage(s, "Slider", canvas.GetObject(), {0, 0}, {200, 20});
        // The area starts with no size of its own and is then stretched over the slider, so the
        // fill is measured against the full 200 px.
        auto& fillArea = AddRect(s, "FillArea", back.GetObject(), {0, 0}, {0, 0});
        fillArea.Stretch();
        AddRect(s, "Fill", fillArea.GetObject(), {0, 0}, {0, 0}).GetObject().AddComponent<Image>();
        auto& slider = back.GetObject().AddComponent<Slider>();
        slider.SetRange(0, 10);
        slider.SetWholeNumbers(true);
        // The scene is still being built here, so the fill is looked up in the scene itself and
        // not through the engine.
        slider.SetFillRect(Named(s, "Fill").GetComponent<RectTransform>());
    });
    Slider& slider = Get<Slider>("Slider");
    std::vector<float> heard;
    slider.OnValueChanged().Add([&heard](float v) { heard.push_back(v); });

    const int mouse = UiEventSystem::kMousePointer;
    // The slider spans x 860 to 1060 for values 0 to 10, which makes 20 px per unit. 47 px gives
    // 2.35 and rounds to 2.
    Events().PointerDown(mouse, {860 + 47, 540}); // 2.35
    EXPECT_EQ(slider.Value(), 2.0f);
    Events().PointerMove(mouse, {860 + 49, 600}); // still 2 (and off the slider vertically)
    // 150 px gives 7.5, which rounds up to 8, and the fill then takes 8 / 10 of 200 px, or 160.
    Events().PointerMove(mouse, {860 + 150, 540});
    EXPECT_EQ(slider.Value(), 8.0f);
    EXPECT_NEAR(Get<RectTransform>("Fill").ScreenRect().width, 160.0f, 1e-3f);
    // Far past the right end, the value stops at the top of the range.
    Events().PointerMove(mouse, {2000, 540});
    Events().PointerUp(mouse, {2000, 540});
    EXPECT_EQ(slider.Value(), 10.0f);
    // Listeners hear only changes of the rounded value, so the move at 49 px (2.45, still 2) and
    // the release leave no entry.
    EXPECT_EQ(heard, (std::vector<float>{2, 8, 10}));

    Events().PointerMove(mouse, {860, 540});
    EXPECT_EQ(slider.Value(), 10.0f) << "moving without a press does not drag";
}
