/*
 * Runs the small on-screen helpers inside a whole engine: the frame-rate label, the canvas
 * shrinker, the object-lowering script and the automatic panel toggle. Apart from the pure check
 * of the label's text, each test builds a scene in a lambda, keeps raw pointers to the objects
 * made there, advances frames or calls the helper, and then reads the components or the GUI calls
 * recorded for the last frame. The scene owns those objects. Screen size and refresh rate are set
 * before the scene loads.
 */
#include "EngineFixture.h"

#include "platform/ui/GuiPass.h"
#include "platform/ui/PanelTween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/FPSDisplay.h"
#include "ui/ResizeUI.h"
#include "ui/TestScript.h"
#include "ui/TweenAutoStart.h"

namespace {
class DisplayHelpers : public EngineFixture {
protected:
    // Expects exactly one recorded GUI call and returns it, or null when there was none. A fatal
    // assertion cannot be used in a function that returns a value, so callers do their own
    // ASSERT_NE before reading. The pointer leads into the recorder's list, so read it before the
    // next step.
    const RecordingGui::Call* OnlyLabel() {
        const auto& calls = GuiPass::Of(engine).Recorder().Calls();
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? nullptr : &calls.front();
    }
    // A null parent makes a root object. The scene keeps ownership of what the returned reference
    // names.
    RectTransform& AddRect(Scene& scene, const char* name, Transform* parent, Vector2 position, Vector2 size) {
        RectTransform& rect = scene.CreateObject(name, parent).AddComponent<RectTransform>();
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
} // namespace

TEST_F(DisplayHelpers, FpsStripIsTwoPercentOfTheScreenAndTheFontScalesWithTheMultiplier) {
    struct Case {
        int height;
        int multiplier;
        float strip;
        int font;
    };
    // The strip is 2% of the height cut to a whole number, and the font multiplies the cut value:
    // 1080 gives 21.6, so 21, and a multiplier of 2 gives 42, where multiplying first would give
    // 43. At 49 the 0.98 becomes 0, which no multiplier can raise.
    for (Case c : {Case{1080, 1, 21, 21}, Case{1080, 2, 21, 42}, Case{720, 1, 14, 14}, Case{49, 3, 0, 0}}) {
        engine.SetScreenSize(1920, c.height);
        Load("Fps" + std::to_string(c.height) + "x" + std::to_string(c.multiplier), [&c](Scene& s) {
            s.CreateObject("Fps").AddComponent<FPSDisplay>().fontSize = c.multiplier;
        });
        Step();
        const RecordingGui::Call* label = OnlyLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->rect, Rect(0.0f, 0.0f, 1920.0f, c.strip)) << c.height;
        EXPECT_EQ(label->style.fontSize, c.font) << c.height << " x" << c.multiplier;
        EXPECT_EQ(label->style.alignment, TextAnchor::UpperLeft);
        EXPECT_EQ(label->style.textColor, Color(0, 1, 0, 1));
    }
}

TEST_F(DisplayHelpers, FpsLabelFormatsFrameTimeRateAndRefreshRate) {
    struct Case {
        float deltaTime;
        int refresh;
        const char* text;
    };
    // The rate is one over the frame time: 0.0125 s gives 12.5 ms and 80 fps. A frame time of zero
    // must print 0 fps instead of dividing by it.
    for (Case c : {Case{1.0f / 60.0f, 60, "16.7 ms (60 fps), RefreshRate 60"},
                   Case{0.02f, 144, "20.0 ms (50 fps), RefreshRate 144"},
                   Case{0.0125f, 75, "12.5 ms (80 fps), RefreshRate 75"},
                   Case{0.25f, 0, "250.0 ms (4 fps), RefreshRate 0"},
                   Case{0.0f, 60, "0.0 ms (0 fps), RefreshRate 60"}})
        EXPECT_EQ(FPSDisplay::Label(c.deltaTime, c.refresh), c.text);
}

TEST_F(DisplayHelpers, FpsDisplaySmoothsUnscaledTimeAndKeepsCountingWhileTheGameIsFrozen) {
    engine.SetScreenRefreshRate(75);
    FPSDisplay* fps = nullptr;
    LoadAndStep("Fps", [&fps](Scene& s) { fps = &s.CreateObject("Fps").AddComponent<FPSDisplay>(); });
    // One tenth of the way from 0 toward the first frame's 1/60 s.
    EXPECT_NEAR(fps->DeltaTime(), 0.1f / 60.0f, 1e-6f);
    // With a time scale of 0 the value can only keep moving if it is fed by unscaled time. Each
    // frame closes a tenth of the remaining gap, so after some 180 more frames the rest is far
    // below the tolerance.
    engine.Time().SetTimeScale(0.0f);
    StepSeconds(3.0);
    EXPECT_NEAR(fps->DeltaTime(), 1.0f / 60.0f, 1e-5f);
    const RecordingGui::Call* label = OnlyLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "16.7 ms (60 fps), RefreshRate 75");
}

TEST_F(DisplayHelpers, ResizeShrinksEverythingBelowTheRootEachTimeItRuns) {
    ResizeUI* resize = nullptr;
    RectTransform *root = nullptr, *panel = nullptr, *hidden = nullptr;
    Text *title = nullptr, *rootText = nullptr;
    LoadAndStep("Menu", [&](Scene& s) {
        root = &AddRect(s, "Menu", nullptr, {30, 60}, {900, 600});
        resize = &root->GetObject().AddComponent<ResizeUI>();
        rootText = &root->GetObject().AddComponent<Text>();
        rootText->SetFontSize(30);
        // Two divisions by 1.5 take x from 90 to 60 to 40.
        panel = &AddRect(s, "Panel", &root->GetTransform(), {90, -45}, {450, 300});
        title = &panel->GetObject().AddComponent<Text>();
        title->SetFontSize(14);
        hidden = &AddRect(s, "Hidden", &panel->GetTransform(), {-9, 18}, {225, 2.25f});
        // Inactive objects must be collected too, or this rectangle would keep its size.
        hidden->GetObject().SetActive(false);
    });

    resize->Resize();
    EXPECT_EQ(title->FontSize(), 9) << "the integer part of 14 / 1.5";
    EXPECT_EQ(rootText->FontSize(), 20) << "the root's own text shrinks too";
    ASSERT_EQ(resize->rects.size(), 3u);
    EXPECT_EQ(resize->rects.front().Get(), root) << "the root's own rectangle comes first";
    EXPECT_EQ(resize->texts.size(), 2u);

    // The second run starts from the first one's results, so rectangles end up divided by 2.25,
    // while fonts are cut to whole numbers each time: 14 to 9, then 6.
    resize->Resize();
    // The root's rectangle is listed but keeps its position and size.
    ExpectNear(root->AnchoredPosition(), {30, 60});
    ExpectNear(root->SizeDelta(), {900, 600});
    ExpectNear(panel->AnchoredPosition(), {40, -20});
    ExpectNear(panel->SizeDelta(), {200, 133.3333f});
    ExpectNear(hidden->AnchoredPosition(), {-4, 8});
    ExpectNear(hidden->SizeDelta(), {100, 1});
    EXPECT_EQ(title->FontSize(), 6);
    EXPECT_EQ(resize->rects.size(), 3u) << "refilled, not appended to";
}

TEST_F(DisplayHelpers, ResizeOnAnObjectWithoutItsOwnRectangleShrinksEveryRectangleBelowIt) {
    ResizeUI* resize = nullptr;
    RectTransform* child = nullptr;
    LoadAndStep("Canvas", [&](Scene& s) {
        SceneObject& canvas = s.CreateObject("Canvas");
        resize = &canvas.AddComponent<ResizeUI>();
        child = &AddRect(s, "Title", &canvas.GetTransform(), {0, 60}, {300, 180});
    });
    // What is spared is the host's own rectangle, not whichever comes first: the child is the only
    // rectangle here and must still shrink.
    resize->Resize();
    ExpectNear(child->AnchoredPosition(), {0, 40});
    ExpectNear(child->SizeDelta(), {200, 120});
}

TEST_F(DisplayHelpers, LookNowLowersEachObjectInWorldSpaceAndSkipsDestroyedOnes) {
    TestScript* script = nullptr;
    SceneObject *upright = nullptr, *underTiltedParent = nullptr, *gone = nullptr;
    LoadAndStep("Desert", [&](Scene& s) {
        script = &s.CreateObject("Cacti").AddComponent<TestScript>();
        upright = &s.CreateObject("Cactus");
        upright->GetTransform().SetPosition({4, 1, 2});
        SceneObject& parent = s.CreateObject("Tilted");
        // With the parent turned a quarter round z and doubled in size, lowering the child in
        // local space would shift it sideways by 0.15 instead of down by 0.075.
        parent.GetTransform().SetEulerAngles({0, 0, 90});
        parent.GetTransform().SetLocalScale({2, 2, 2});
        underTiltedParent = &s.CreateObject("Cactus", &parent.GetTransform());
        underTiltedParent->GetTransform().SetPosition({-3, 0.5f, 7});
        gone = &s.CreateObject("Gone");
        script->cactus = {upright, underTiltedParent, gone};
    });
    // The script's list was filled with this object before it went, so LookNow has to pass over
    // the entry.
    engine.Destroy(*gone);
    Step();
    script->LookNow();
    Vector3 a = upright->GetTransform().Position(), b = underTiltedParent->GetTransform().Position();
    EXPECT_NEAR(a.y, 1.0f - 0.075f, 1e-5f);
    EXPECT_NEAR(a.x, 4.0f, 1e-5f);
    EXPECT_NEAR(b.y, 0.5f - 0.075f, 1e-5f) << "straight down in the world, whatever the parent's pose";
    EXPECT_NEAR(b.x, -3.0f, 1e-5f);
    EXPECT_NEAR(b.z, 7.0f, 1e-5f);
}

namespace {
// Notes whether the panel was open during the first frame's Update, before the end of that frame.
class PanelWatch final : public Behaviour {
public:
    Ref<PanelTween> panel;
    int updates = 0;
    bool openInFirstUpdate = false;
    void Update() override {
        if (updates++ == 0) openInFirstUpdate = panel->IsOpen();
    }
};
} // namespace

TEST_F(DisplayHelpers, TweenAutoStartTogglesThePanelOnceAtTheEndOfTheFirstFrame) {
    for (bool startsOpen : {false, true}) {
        PanelTween* panel = nullptr;
        PanelWatch* watch = nullptr;
        Load(startsOpen ? "Open" : "Closed", [&](Scene& s) {
            SceneObject& object = s.CreateObject("Panel");
            panel = &object.AddComponent<PanelTween>();
            // The active flag sets the panel's starting state. Starter and watcher sit on objects
            // of their own, so they run even when the panel's object is inactive.
            object.SetActive(startsOpen);
            s.CreateObject("Starter").AddComponent<TweenAutoStart>().panelTweenStart = panel;
            watch = &s.CreateObject("Watch").AddComponent<PanelWatch>();
            watch->panel = panel;
        });
        Step();
        EXPECT_EQ(watch->openInFirstUpdate, startsOpen) << "untouched until the end of the first frame";
        EXPECT_NE(panel->IsOpen(), startsOpen) << (startsOpen ? "closes" : "opens") << " after the first frame";
        // IsOpen changes at the toggle itself; the active flag is checked only after this second
        // has let the animation finish.
        StepSeconds(1.0);
        EXPECT_NE(panel->IsOpen(), startsOpen) << "toggled once only";
        EXPECT_EQ(panel->GetObject().ActiveSelf(), !startsOpen) << "the animation ran to its end";
    }
}
