/*
 * Follows hints from being added to a slot, through being shown, to being removed or replaced.
 * Show marks the first slot whose hint can still be shown, Remove retires a hint by its type, and
 * the HUD button is switched to match what is left. The fixture turns the hint trace events into
 * short text lines, so a test can compare three things after each call: which objects are marked,
 * whether the button can be pressed, and what was reported.
 */
#include "EngineFixture.h"

#include "level/HintData.h"
#include "level/HintManager.h"
#include "platform/log/LogRecorder.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/ui/Button.h"
#include "ui/UIManager.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// The HUD's hint button and availability marker, the hint manager, and the level-4 hint objects.
class Hints : public EngineFixture {
protected:
    Hints() {
        LoadAndStep("GamePlay", [this](Scene& s) {
            hints = &s.CreateObject("HintManager").AddComponent<HintManager>();
            UIManager& hud = s.CreateObject("UIManager").AddComponent<UIManager>();
            button = &s.CreateObject("HintButton").AddComponent<Button>();
            available = &s.CreateObject("HintAvailable");
            hud.HintButton = button;
            hud.hintAvailable = available;
            flyingBird = &s.CreateObject("FlyingBird");
            deadBird = &s.CreateObject("DeadBird");
            boneFire = &s.CreateObject("BoneFire");
        });
        // Added after the scene has loaded, so events raised while loading are not in the list and
        // every test starts with it empty.
        engine.Trace().AddListener([this](const TraceEvent& e) {
            // rfind with position 0 matches only at the start of the text, which makes this a
            // prefix test: "hint_add" passes, "level" does not.
            if (e.kind.rfind("hint_", 0) != 0) return;
            std::string line = e.kind;
            // Only the fields an event carries are appended. A hint_add with type FlyingBird and
            // slot 0 becomes "hint_add FlyingBird 0"; a hint_button whose interactable is false
            // becomes "hint_button off".
            if (const TraceValue* type = e.Field("type")) line += " " + std::get<std::string>(*type);
            // std::get throws if the field holds another type, so the slot has to be traced as
            // int64_t.
            if (const TraceValue* slot = e.Field("slot"))
                line += " " + std::to_string(std::get<int64_t>(*slot));
            if (const TraceValue* on = e.Field("interactable")) line += std::get<bool>(*on) ? " on" : " off";
            events.push_back(line);
        });
    }

    // The slot number is the order of showing: the lowest slot that can still be shown goes first.
    void AddLevel4() {
        hints->Add(*flyingBird, HintType::FlyingBird, 0);
        hints->Add(*deadBird, HintType::DeadBird, 1);
        hints->Add(*boneFire, HintType::BoneFire, 2);
    }
    // The marker of the hint most recently added on `obj`.
    static bool MarkerOn(const SceneObject& obj) {
        // An object without a marker counts as unmarked, so this also works before a hint is
        // added. The empty check has to come first because back() on an empty vector is undefined.
        auto targets = obj.GetComponents<OffscreenIndicatorTarget>();
        return !targets.empty() && targets.back()->Enabled();
    }
    // Which of the three level-4 objects are marked: "F--" is the flying bird alone.
    std::string Marked() const {
        // Reads all three objects, so it must not be called once one of the pointers has been
        // cleared.
        return std::string(MarkerOn(*flyingBird) ? "F" : "-") + (MarkerOn(*deadBird) ? "D" : "-") +
               (MarkerOn(*boneFire) ? "B" : "-");
    }
    // The button and the availability marker have to agree before a hint counts as pressable; a
    // HUD update that switched only one of them would fail the tests.
    bool Pressable() const { return button->Interactable() && available->ActiveSelf(); }
    // Hands over the list and leaves an empty one behind, so each call returns just the lines
    // since the previous call.
    Events TakeEvents() { return std::exchange(events, {}); }

    HintManager* hints = nullptr;
    Button* button = nullptr;
    SceneObject* available = nullptr;
    SceneObject *flyingBird = nullptr, *deadBird = nullptr, *boneFire = nullptr;
    Events events;
};

} // namespace

TEST(HintTypeNames, FollowTheEnum) {
    EXPECT_STREQ(HintTypeName(HintType::None), "None");
    EXPECT_STREQ(HintTypeName(HintType::FlyingBird), "FlyingBird");
    EXPECT_STREQ(HintTypeName(HintType::FinishPoint), "FinishPoint");
    // 13 and -1 lie outside the named values, and the lookup must answer "Unknown" for both ends
    // instead of reading past its names.
    EXPECT_STREQ(HintTypeName(static_cast<HintType>(13)), "Unknown");
    EXPECT_STREQ(HintTypeName(static_cast<HintType>(-1)), "Unknown");
}

TEST_F(Hints, HintDataFlagsFollowShowAndHide) {
    auto& target = flyingBird->AddComponent<OffscreenIndicatorTarget>();
    HintData skipped(flyingBird, HintType::FlyingBird, &target);
    EXPECT_FALSE(target.Enabled()) << "registering switches the marker off";
    EXPECT_TRUE(skipped.CanShowHint());
    // Hidden without having been shown: the hint counts as skipped and can't be shown any more.
    skipped.Hide();
    EXPECT_TRUE(skipped.isSkipped);
    EXPECT_FALSE(skipped.CanShowHint());

    HintData used(flyingBird, HintType::FlyingBird, &target);
    // Showing uses the hint up at once, so CanShowHint is false while the marker is still on. The
    // later Hide only switches the marker off.
    used.Show();
    EXPECT_TRUE(target.Enabled());
    EXPECT_FALSE(used.CanShowHint());
    used.Hide();
    EXPECT_FALSE(target.Enabled());
    EXPECT_FALSE(used.isSkipped) << "it was shown before it was retired";
    EXPECT_FALSE(used.CanShowHint());
}

// Level 4: the flying bird goes first, the bonfire only once the birds' hints are used or retired; the
// button turns unpressable on every Show and is re-evaluated on every Remove.
TEST_F(Hints, Level4ShowsBySlotAndTheButtonFollows) {
    AddLevel4();
    // Taking the events here also clears them, so the first step below is compared with its own
    // lines alone.
    EXPECT_EQ(TakeEvents(), (Events{"hint_add FlyingBird 0", "hint_add DeadBird 1", "hint_add BoneFire 2"}));
    EXPECT_EQ(Marked(), "---");
    const OffscreenIndicatorTarget& target = *flyingBird->GetComponent<OffscreenIndicatorTarget>();
    EXPECT_EQ(target.targetColor, Color(1, 1, 1, 1));
    EXPECT_TRUE(target.needBoxIndicator && target.needArrowIndicator && target.needDistanceText);

    struct Action {
        HintType removed; // None: Show
        const char* marked;
        bool pressable;
        Events trace;
    };
    // Each Show is followed by the removal of the hint it marked. Removing the bird leaves others
    // waiting, so the button goes on; removing the bonfire leaves none, so it goes off.
    const Action steps[] = {
        {HintType::None, "F--", false, {"hint_show FlyingBird", "hint_button off"}},
        {HintType::FlyingBird, "---", true, {"hint_remove FlyingBird", "hint_button on"}},
        {HintType::None, "-D-", false, {"hint_show DeadBird", "hint_button off"}},
        {HintType::DeadBird, "---", true, {"hint_remove DeadBird", "hint_button on"}},
        {HintType::None, "--B", false, {"hint_show BoneFire", "hint_button off"}},
        {HintType::BoneFire, "---", false, {"hint_remove BoneFire", "hint_button off"}},
        {HintType::None, "---", false, {}}, // nothing left: the HUD is not told
    };
    for (const Action& s : steps) {
        SCOPED_TRACE(s.removed == HintType::None ? "show" : std::string("remove ") + HintTypeName(s.removed));
        if (s.removed == HintType::None) {
            hints->Show();
        } else {
            hints->Remove(s.removed);
        }
        EXPECT_EQ(Marked(), s.marked);
        EXPECT_EQ(Pressable(), s.pressable);
        EXPECT_EQ(TakeEvents(), s.trace);
    }
}

TEST_F(Hints, ShowWithEverySlotEmptyChangesNothing) {
    LogRecorder logs;
    // Slot 4 is refused with one log line: no marker component is added to the object and no
    // hint_add is traced.
    hints->Add(*flyingBird, HintType::Water, 4);
    EXPECT_EQ(logs.Count("Hints: slot 4"), 1);
    EXPECT_TRUE(flyingBird->GetComponents<OffscreenIndicatorTarget>().empty());
    button->SetInteractable(false);
    hints->Show();
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(available->ActiveSelf());
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(Hints, HintRemovedBeforeShownIsSkipped) {
    hints->Add(*flyingBird, HintType::FlyingBird, 0);
    hints->Remove(HintType::FlyingBird);
    EXPECT_FALSE(Pressable()) << "no other hint waits";

    // Slot 0 still belongs to the retired flying bird, so this also shows that a used slot can be
    // filled again.
    hints->Add(*deadBird, HintType::DeadBird, 0);
    hints->Add(*boneFire, HintType::BoneFire, 2);
    hints->Remove(HintType::DeadBird);
    EXPECT_TRUE(Pressable()) << "the bonfire's hint waits";
    hints->Show();
    EXPECT_EQ(Marked(), "--B");
}

TEST_F(Hints, DestroyedTargetIsNeverShown) {
    AddLevel4();
    engine.Destroy(*flyingBird);
    flyingBird = nullptr;
    Step();
    // With the bonfire retired, only the destroyed bird in slot 0 and the dead bird in slot 1 are
    // left, so the button can be on only because of the dead bird.
    hints->Remove(HintType::BoneFire);
    EXPECT_TRUE(Pressable()) << "the dead bird's hint still waits";
    hints->Show();
    EXPECT_TRUE(MarkerOn(*deadBird));
    hints->Remove(HintType::DeadBird);
    EXPECT_FALSE(Pressable()) << "only the destroyed bird's hint is left";
    TakeEvents();
    hints->Show();
    EXPECT_TRUE(TakeEvents().empty());
}

// A hint whose object does not show yet waits: Show passes it over, the button stays unpressable for it, and
// once the object shows the button becomes pressable and the next press marks it.
TEST_F(Hints, AHintWaitsUntilItsObjectShows) {
    AddLevel4();
    flyingBird->SetActive(false);
    deadBird->SetActive(false);
    Step();
    hints->Remove(HintType::BoneFire);
    EXPECT_FALSE(Pressable()) << "nothing to point at yet";
    hints->Show();
    EXPECT_EQ(Marked(), "---");
    deadBird->SetActive(true);
    // No Add, Show or Remove happens between the two checks, so the button has to be switched by
    // the frame itself.
    Step();
    EXPECT_TRUE(Pressable()) << "the dead bird shows";
    hints->Show();
    EXPECT_EQ(Marked(), "-D-") << "the hidden flying bird is passed over";
    flyingBird->SetActive(true);
    Step();
    EXPECT_TRUE(Pressable());
    hints->Show();
    // Being passed over did not use up the flying bird's hint. The dead bird stays marked too,
    // since Show never takes down an earlier marker here.
    EXPECT_EQ(Marked(), "FD-");
}

// The finish point takes the dummy lamp's slot while the lamp is marked: the lamp's marker stays and
// Remove no longer reaches it.
TEST_F(Hints, ReplacedShownHintKeepsItsMarker) {
    SceneObject& lamp = *deadBird;
    SceneObject& finish = *boneFire;
    hints->Add(lamp, HintType::DummyLamp, 1);
    hints->Show();
    // Slot 1 now holds the finish point and nothing refers to the lamp any more, which is why
    // neither Remove nor DisableHints can switch its marker off.
    hints->Add(finish, HintType::FinishPoint, 1);
    hints->Remove(HintType::DummyLamp);
    EXPECT_TRUE(MarkerOn(lamp));
    EXPECT_TRUE(Pressable()) << "the finish point waits";
    hints->Show();
    EXPECT_TRUE(MarkerOn(finish));

    hints->DisableHints();
    EXPECT_FALSE(MarkerOn(finish));
    EXPECT_TRUE(MarkerOn(lamp)) << "no longer in a slot";
}
