/*
 * Plays whole levels through the real HUD with clicks, held keys, touches and stepped frames, then
 * checks which panels show, which event lines were logged and what reached the settings store. The
 * Hud fixture adds short lookups to LevelFlowFixture, and its tests start a level with Play before
 * touching the HUD, because the UIManager and the panels are found in the loaded scene. Services
 * and stored progress are set up before Play, while scripted input sources are added after it.
 * Sources live on a test's stack or in the engine, so each test that adds one removes it again
 * before it ends. One last group, StoryPrompts, needs no scene and shares only a static stairs
 * flag.
 */
#include "scenes/LevelFlowFixture.h"

#include "core/PersistentDataManager.h"
#include "core/PlayerSettings.h"
#include "core/ServerData.h"
#include "core/StoryRecord.h"
#include "platform/ads/AdCard.h"
#include "platform/ads/DesktopPlacementAdSdk.h"
#include "platform/ads/DesktopUnitAdSdk.h"
#include "platform/native/DesktopJavaBridge.h"
#include "platform/services/ServicePlatform.h"
#include "platform/ui/ToastOverlay.h"
#include "services/ServiceDoubles.h"
#include "core/input/ActionInput.h"
#include "level/HintManager.h"
#include "level/SubtitleManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/CursorState.h"
#include "platform/input/Input.h"
#include "platform/input/DesktopInput.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/TouchControls.h"
#include "platform/log/LogRecorder.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CrosshairGUI.h"
#include "scenes/prefabs/HudPrefab.h"
#include "core/input/ActionBindings.h"
#include "core/input/InputBinding.h"
#include "creatures/PickupBird.h"
#include "level/BoneFire.h"
#include "level/DrinkWater.h"
#include "level/Radio.h"
#include "level/WalkStairs.h"
#include "ui/ShotCounter.h"
#include "weapons/PickupSniper.h"
#include "ui/UIManager.h"
#include "level/GamePlayHandler.h"
#include "platform/ui/Toggle.h"
#include "player/ItemHolder.h"
#include "weapons/SniperController.h"

namespace {
class Hud : public LevelFlowFixture {
protected:
    /// The service managers and the desktop's advert networks, online.
    void InstallDesktopAds() {
        // Must run before Play in the tests that use it, so the level starts with these services
        // in place of the fixture's own.
        withServices = true;
        ServicePlatform& services = ServicePlatform::Of(engine);
        auto online = std::make_unique<FixedReachability>();
        // The raw pointer is taken before the move hands ownership to the services; it lets a test
        // switch the network off later through the same object.
        reachability = online.get();
        services.reachability = std::move(online);
        // The names given to the two SDKs are the ones the hint test puts into RewardedData and
        // later looks for in the "ad rewarded" event, so they have to match there.
        services.unitAds = std::make_unique<DesktopUnitAdSdk>(engine, "Admob");
        services.placementAds = std::make_unique<DesktopPlacementAdSdk>(engine, "Corvane");
        // The first callback sends the bridge's toasts to the engine's overlay, where they end up
        // as "toast" events; the second answers true to whatever string it is given.
        engine.Assets().Get<NativePlatform>().java =
            std::make_unique<DesktopJavaBridge>([this](const std::string& text, bool isLong) {
                engine.Subsystems().Get<ToastOverlay>().Show(text, isLong);
            }, [](const std::string&) { return true; });
    }
    // Not owned, and null until InstallDesktopAds has run; the services keep the object alive.
    FixedReachability* reachability = nullptr;

    // Dereferences the instance unchecked, so a scene with a UIManager must be loaded before the
    // call.
    UIManager& Ui() { return *UIManager::Instance(); }
    bool TouchOn() { return engine.Assets().Get<TouchControls>().Enabled(); }
    bool MusicPlaying() { return AudioManager::Instance()->GetMusicSource()->IsPlaying(); }
    // The saved game data as raw text, empty when nothing is stored under the key. Tests search it
    // for fragments such as "LevelsUnlocked":4 to tell a real save from a change in memory.
    std::string Stored() {
        return SettingsSystem::Of(engine).Store().GetString(PersistentDataManager::kKey, "");
    }
    Button* NextButton() { return Obj("HUD/LevelCompletePanel/Window/NextBtn")->GetComponent<Button>(); }
    // Searches by name and gives null when no such button is registered. Tests that read a field
    // straight from the result rely on the HUD having registered that button during Play.
    const TouchControls::Button* TouchButton(const std::string& name) {
        for (const auto& b : engine.Assets().Get<TouchControls>().Buttons())
            if (b.name == name) return &b;
        return nullptr;
    }
};

// One level-complete scenario: the level played and the progress before it, then the expected
// progress, whether that is saved, and whether Next can be pressed. Progress grows when the level
// played is the highest unlocked one and not the last.
struct CompletionCase {
    int selected;
    int unlocked;
    int unlockedAfter;
    bool saved;
    bool nextUsable;
};
} // namespace

// Checks both halves of the pause as a pair: what the pause switches off, the resume has to switch
// back on.
TEST_F(Hud, PauseFreezesTheGameAndResumeGivesItBack) {
    Play(2);
    // Gives the level's music time to start; without the assertion that follows, the later check
    // for silence could pass on music that never played.
    StepSeconds(0.5);
    ASSERT_TRUE(MusicPlaying());
    EXPECT_TRUE(TouchOn());
    // Locked by hand so that finding it unlocked after the click proves the pause released it.
    engine.Assets().Get<CursorState>().locked = true;
    Click("HUD/MobileControls/PauseBtn");
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 0.0f);
    EXPECT_TRUE(Active("HUD/PausePanel"));
    EXPECT_FALSE(Ui().MobileControls->Enabled());
    EXPECT_FALSE(TouchOn());
    EXPECT_FALSE(MusicPlaying());
    EXPECT_FALSE(engine.Assets().Get<CursorState>().locked);
    EXPECT_FALSE(CrosshairGUI::Instance()->useRaycasting);
    // Frames keep running for a second at time scale 0, and the exact comparison allows game time
    // no drift at all.
    const double frozen = engine.Time().Time();
    StepSeconds(1.0);
    EXPECT_DOUBLE_EQ(engine.Time().Time(), frozen);

    Click("HUD/PausePanel/ResumeBtn");
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 1.0f);
    EXPECT_FALSE(Active("HUD/PausePanel"));
    EXPECT_TRUE(Ui().MobileControls->Enabled());
    EXPECT_TRUE(TouchOn());
    EXPECT_TRUE(MusicPlaying());
    EXPECT_TRUE(CrosshairGUI::Instance()->useRaycasting);
    // The whole event list is compared, so a panel opened or closed twice fails here even if the
    // final state looks right.
    EXPECT_EQ(Lines("panel"), (std::vector<std::string>{"panel Pause 1", "panel Pause 0"}));
    EXPECT_EQ(Lines("timescale"), (std::vector<std::string>{"timescale 0.00", "timescale 1.00"}));
}

// The journal lies over the pause panel: Escape leaves it for the panel's buttons, the next Escape plays on;
// a restart of the level starts a new page.
TEST_F(Hud, TheJournalListsTheLevelsLinesOverThePausePanel) {
    Play(2);
    // Six seconds in, one line has been spoken; the further nine seconds after the pause bring the
    // second one.
    StepSeconds(6.0);
    Click("HUD/MobileControls/PauseBtn");
    Click("HUD/PausePanel/JournalBtn");
    ASSERT_TRUE(Active("HUD/PausePanel/JournalPanel"));
    Text* page = Obj("HUD/PausePanel/JournalPanel/Page")->GetComponent<Text>();
    EXPECT_EQ(page->GetText(), "There is some peace now!");

    // The input system is given the address of this local object, so it has to be removed before
    // the test returns.
    ScriptedInput keys;
    engine.Subsystems().Get<Input>().AddSource(&keys);
    // The key is held for one frame and up for the next, so the following call counts as a new
    // press and not as the same key still held.
    auto escape = [&] {
        keys.Hold("Escape");
        Step();
        keys.Release("Escape");
        Step();
    };
    escape();
    EXPECT_FALSE(Active("HUD/PausePanel/JournalPanel"));
    EXPECT_TRUE(Active("HUD/PausePanel")) << "back to the panel's buttons";
    escape();
    EXPECT_FALSE(Active("HUD/PausePanel"));
    engine.Subsystems().Get<Input>().RemoveSource(&keys);
    StepSeconds(9.0);

    Click("HUD/MobileControls/PauseBtn");
    Click("HUD/PausePanel/JournalBtn");
    // Lines are listed oldest first with a blank line between them.
    EXPECT_EQ(Obj("HUD/PausePanel/JournalPanel/Page")->GetComponent<Text>()->GetText(),
              "There is some peace now!\n\nI need to find something in this big muddy house.");
    Click("HUD/PausePanel/RestartBtn");
    // Lets the restarted level load before its new HUD is clicked.
    Step(2);
    Click("HUD/MobileControls/PauseBtn");
    Click("HUD/PausePanel/JournalBtn");
    EXPECT_EQ(Obj("HUD/PausePanel/JournalPanel/Page")->GetComponent<Text>()->GetText(), "Nothing yet.");
    // The pause must be logged before the journal, which shows that the journal opened on top of
    // the pause panel and did not replace it.
    EXPECT_EQ(Lines("panel").front(), "panel Pause 1");
    EXPECT_EQ(Lines("panel")[1], "panel Journal 1");
}

// Settings on the pause panel is the menu's panel: its switches change the game data at once, Escape closes it
// (and saves, as in the menu) before a second Escape plays on; the menu's music and start never come with it.
TEST_F(Hud, ThePausePanelsSettingsAreTheMenusAndEscapeClosesThemFirst) {
    Play(2);
    StepSeconds(0.5);
    Click("HUD/MobileControls/PauseBtn");
    Click("HUD/PausePanel/SettingsBtn");
    StepSeconds(0.3);
    ASSERT_TRUE(Active("HUD/SettingsPanel"));
    // The switch is flipped from whatever value it has now, so the test does not depend on the
    // default.
    const bool shadows = Data().UseShadows;
    Obj("HUD/SettingsPanel/Window/Pages/Graphics/Shadows/Toggle")->GetComponent<Toggle>()->SetIsOn(!shadows);
    EXPECT_EQ(Data().UseShadows, !shadows);
    // Goes through all events since the level started, so menu sound at any moment up to here is
    // caught, not just on opening the panel.
    for (const Event& e : events) EXPECT_EQ(e.line.find("sound MainMenu"), std::string::npos) << e.line;

    // Registered by address, as a local; it is taken out again at the end of the test.
    ScriptedInput keys;
    engine.Subsystems().Get<Input>().AddSource(&keys);
    // Unlike a single frame, the 0.3 seconds after the release give the settings panel time to
    // close before it is checked.
    auto escape = [&] {
        keys.Hold("Escape");
        Step();
        keys.Release("Escape");
        StepSeconds(0.3);
    };
    escape();
    EXPECT_FALSE(Active("HUD/SettingsPanel"));
    EXPECT_TRUE(Active("HUD/PausePanel")) << "the first Escape closes only the settings";
    // Looks for the flipped value in the stored text: if shadows were on at first,
    // "UseShadows":false must be there now. That shows closing the panel wrote the change to the
    // store.
    EXPECT_NE(Stored().find(std::string("\"UseShadows\":") + (shadows ? "false" : "true")), std::string::npos);
    escape();
    EXPECT_FALSE(Active("HUD/PausePanel"));
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "GamePlay");
    engine.Subsystems().Get<Input>().RemoveSource(&keys);
}

// The shots left show by the rifle while it is held, and go with it.
TEST_F(Hud, TheShotCountShowsWhileTheRifleIsInHand) {
    Play(4);
    // The test attaches its own controller to the rifle object and hands it to the counter below,
    // so it can set the bullets directly.
    SniperController& rifle = Obj("Player/Rifle")->AddComponent<SniperController>();
    rifle.currentBullets = rifle.maxBullets;
    Obj("UIManager")->GetComponent<ShotCounter>()->rifle = &rifle;
    Step();
    const SceneObject& count = *Obj("HUD/MobileControls/ShotCount");
    ASSERT_TRUE(count.ActiveSelf());
    EXPECT_EQ(count.GetComponent<Text>()->GetText(), "Shots  5 / 5");
    // A negative increment spends shots: 5 - 2 leaves 3, and the text follows on the next frame.
    rifle.IncrementBullets(-2);
    Step();
    EXPECT_EQ(count.GetComponent<Text>()->GetText(), "Shots  3 / 5");
    GamePlayHandler::Instance()->itemHolder->UnEquipCurrentItem();
    Step();
    EXPECT_FALSE(count.ActiveSelf());
    // Switching the rifle object on again, without equipping it through the holder, is enough to
    // bring the count back; the counter follows the object's active state.
    rifle.GetObject().SetActive(true);
    Step();
    EXPECT_TRUE(count.ActiveSelf());
}

// The journal scrolls by the wheel, the arrow keys and the d-pad as by its buttons, a line a step, and
// stops at either end.
TEST_F(Hud, TheJournalScrollsWithTheWheelAndTheKeys) {
    Play(2);
    Step();
    for (int i = 0; i < 12; ++i) {
        SubtitleManager::Instance()->Show("Line " + std::to_string(i), 0.05f);
        Step(2);
    }
    Click("HUD/MobileControls/PauseBtn");
    Click("HUD/PausePanel/JournalBtn");
    Text* page = Obj("HUD/PausePanel/JournalPanel/Page")->GetComponent<Text>();
    auto lastShown = [&] {
        const std::string text = page->GetText();
        return text.substr(text.rfind("Line "));
    };
    ASSERT_EQ(lastShown(), "Line 11");
    // Two sources are needed because the arrow keys come from the scripted one, while the wheel
    // and the d-pad go through the desktop input.
    ScriptedInput script;
    DesktopInput desktop;
    Input& input = engine.Subsystems().Get<Input>();
    input.AddSource(&script);
    input.AddSource(&desktop);
    // A null last marks the step that should reach the oldest page, which is checked by its top
    // line and not by its bottom one.
    struct Case {
        const char* what;
        std::function<void()> press, release;
        const char* last;
    };
    // The rows depend on their order, as each scrolls on from where the row before stopped: 11
    // back two is 9, up one is 8, down one is 9. The first half wheel step moves nothing and stays
    // at 9; the second completes a line and gives 10. Turns of 40 go far past both ends to test
    // the stops.
    const Case cases[] = {
        {"the wheel away, two steps", [&] { desktop.WheelTurned(2.0f); }, [] {}, "Line 9"},
        {"up arrow", [&] { script.Hold("UpArrow"); }, [&] { script.Release("UpArrow"); }, "Line 8"},
        {"d-pad down", [&] { desktop.PadButtonChanged(PadButton::DPadDown, true); },
         [&] { desktop.PadButtonChanged(PadButton::DPadDown, false); }, "Line 9"},
        {"a smooth wheel, half a step", [&] { desktop.WheelTurned(-0.5f); }, [] {}, "Line 9"},
        {"the other half", [&] { desktop.WheelTurned(-0.5f); }, [] {}, "Line 10"},
        {"far back, to the oldest page", [&] { desktop.WheelTurned(40.0f); }, [] {}, nullptr},
        {"far on, to the newest", [&] { desktop.WheelTurned(-40.0f); }, [] {}, "Line 11"},
    };
    std::string oldestPage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One frame held and one released gives a key or pad button a single step, and leaves
        // nothing pressed for the next row.
        c.press();
        Step();
        c.release();
        Step();
        if (c.last) {
            EXPECT_EQ(lastShown(), c.last);
            continue;
        }
        EXPECT_EQ(page->GetText().rfind("Line 0", 0), 0u) << "the oldest line at the top";
        EXPECT_NE(lastShown(), "Line 0") << "the page stays full";
    }
    input.RemoveSource(&desktop);
    input.RemoveSource(&script);
}

// Losing focus must pause in both states, but the resume differs: in the cut-scene the touch
// controls stay off, in play they return.
TEST_F(Hud, LosingFocusPausesPlayAndTheOpeningCutScene) {
    Play(1);
    // Level 1 opens with its cut-scene, so this loss of focus falls inside it.
    engine.SetFocus(false);
    Step();
    EXPECT_TRUE(Active("HUD/PausePanel")) << "the opening cut-scene stays paused too";
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 0.0f);
    engine.SetFocus(true);
    Click("HUD/PausePanel/ResumeBtn");
    Step();
    EXPECT_FALSE(Ui().MobileControls->Enabled()) << "the cut-scene goes on without the controls";
    Click("HUD/SkipBtn");
    Step();
    EXPECT_FALSE(Active("HUD/PausePanel"));
    engine.SetFocus(false);
    Step();
    EXPECT_TRUE(Active("HUD/PausePanel"));
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 0.0f);
    // Focus is lost again without having come back, while the pause panel is already open; the
    // event list below must gain no second "panel Pause 1" from it.
    engine.SetFocus(false);
    Step();
    EXPECT_EQ(Lines("panel"), (std::vector<std::string>{"panel Pause 1", "panel Pause 0", "panel Pause 1"}))
        << "once each time, however often focus goes";
    Click("HUD/PausePanel/ResumeBtn");
    Step();
    EXPECT_TRUE(Ui().MobileControls->Enabled()) << "in play the controls come back";
}

// A restart keeps the selected level and marks the new load as coming from play.
TEST_F(Hud, RestartReloadsTheSameLevelFromGamePlay) {
    Play(3);
    Click("HUD/MobileControls/PauseBtn");
    Click("HUD/PausePanel/RestartBtn");
    // Checked before any frame is stepped: the click itself must restore the time scale, or the
    // reloaded level would start frozen.
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 1.0f);
    EXPECT_TRUE(SceneHandler::Instance()->FromGamePlay);
    Step();
    EXPECT_EQ(Lines("level"), (std::vector<std::string>{"level 3", "level 3"}));
    EXPECT_FALSE(Active("HUD/PausePanel"));
}

// Leaving for the menu restores the time scale and clears the mark that Restart sets.
TEST_F(Hud, MainMenuLeavesWithTheTouchControlsOff) {
    Play(5);
    Click("HUD/MobileControls/PauseBtn");
    Click("HUD/PausePanel/MainMenuBtn");
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 1.0f);
    Step();
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "MainMenu");
    EXPECT_FALSE(TouchOn());
    EXPECT_FALSE(SceneHandler::Instance()->FromGamePlay);
}

// Runs the completion panel for a new unlock, a replay and the last level, and checks memory,
// store, events and the look of the Next button for each.
TEST_F(Hud, LevelCompleteUnlocksAndSavesOnlyANewLevel) {
    const CompletionCase cases[] = {
        {3, 3, 4, true, true},   // the highest unlocked level
        {2, 4, 4, false, true},  // a replay
        {9, 9, 9, false, false}, // the last level
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.selected));
        // Overwrites what the row before saved, so a matching value found below was written by
        // this row.
        SettingsSystem::Of(engine).Store().SetString(PersistentDataManager::kKey, "");
        Data().LevelsUnlocked = c.unlocked;
        Play(c.selected);
        // Drops the events of loading the level, so the saves and sounds counted below come from
        // the completion alone.
        events.clear();
        // With a delay of zero the panel opens inside the call, which is why no frame is stepped
        // before the checks.
        Ui().OpenLevelComplete(0.0f);
        EXPECT_TRUE(Active("HUD/LevelCompletePanel"));
        EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 0.0f);
        EXPECT_FALSE(TouchOn());
        EXPECT_FALSE(MusicPlaying());
        EXPECT_NE(Find("sound LevelComplete SFX-Source 1"), nullptr);
        EXPECT_EQ(Lines("level_complete"), std::vector<std::string>{"level_complete " + std::to_string(c.selected)});
        EXPECT_EQ(Data().LevelsUnlocked, c.unlockedAfter);
        const std::vector<std::string> saves = Lines("save");
        EXPECT_EQ(std::count(saves.begin(), saves.end(), "save GameData"), c.saved ? 1 : 0);
        EXPECT_EQ(Lines("unlock").size(), c.saved ? 1u : 0u);
        // For the replay row the progress stays at 4 in memory, yet the store must not contain it,
        // since nothing new was unlocked and nothing is written.
        EXPECT_EQ(Stored().find("\"LevelsUnlocked\":" + std::to_string(c.unlockedAfter)) != std::string::npos,
                  c.saved);
        EXPECT_EQ(NextButton()->Interactable(), c.nextUsable);
        const Color red{1.0f, 0.0f, 0.0f, 1.0f};
        // Both sides are booleans: the image is red exactly when Next cannot be used, so a red
        // button on a normal level fails as well.
        EXPECT_EQ(NextButton()->GetComponent<Image>()->GetColor() == red, !c.nextUsable);
        EXPECT_EQ(Obj("HUD/LevelCompletePanel/Window/NextBtn/Label")->GetComponent<Text>()->GetColor() == red,
                  !c.nextUsable);
        EXPECT_EQ(Active("HUD/LevelCompletePanel/Window/TheEndBtn"), !c.nextUsable) << "the last level ends the story";
        EXPECT_EQ(SettingsSystem::Of(engine).Store().GetInt(StoryRecord::kFinishedKey, 0), c.nextUsable ? 0 : 1);
        // The last level sets this key, and it is removed so the finished mark does not outlive
        // its row.
        SettingsSystem::Of(engine).Store().DeleteKey(StoryRecord::kFinishedKey);
    }
}

// After the last level, The End turns the complete panel into the epilogue with the nights and the time played
// (stored and this level's game time, a paused minute left out); Main menu leaves it and stores the level's time.
TEST_F(Hud, TheEndShowsTheEpilogueAndItsRecordThenTheMainMenu) {
    SettingsStore& store = SettingsSystem::Of(engine).Store();
    // 3580 stored seconds plus 30 and 31 played make 3641, or 60.7 minutes, which the panel shows
    // as 1 hour 1 minute. Counting the paused minute as well would give 3701 seconds and a
    // different total.
    store.SetFloat(StoryRecord::kSecondsKey, 3580.0f);
    Data().LevelsUnlocked = 9;
    Play(9);
    StepSeconds(30.0);
    Click("HUD/MobileControls/PauseBtn");
    StepSeconds(60.0);
    Click("HUD/PausePanel/ResumeBtn");
    StepSeconds(31.0);
    Ui().OpenLevelComplete(0.0f);
    Click("HUD/LevelCompletePanel/Window/TheEndBtn");
    EXPECT_FALSE(Active("HUD/LevelCompletePanel"));
    ASSERT_TRUE(Active("HUD/EpiloguePanel"));
    EXPECT_TRUE(Ui().IsPanelOpen());
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 0.0f);
    EXPECT_EQ(Obj("HUD/EpiloguePanel/Record")->GetComponent<Text>()->GetText(),
              "Nights survived: 5    Time played: 1 hour 1 minute");
    EXPECT_EQ(Lines("panel").back(), "panel Epilogue 1");

    Click("HUD/EpiloguePanel/MainMenuBtn");
    Step();
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "MainMenu");
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 1.0f);
    // Read back from the store, not from the panel, so it proves the level's time was written on
    // leaving. The two seconds of slack allow for the extra frames around the clicks.
    EXPECT_NEAR(StoryRecord::Load(store).SecondsPlayed, 3580.0 + 61.0, 2.0);
    EXPECT_TRUE(StoryRecord::Load(store).Finished);
}

// The two steps bracket the delay: still closed at 6.9 seconds, open by 7.1.
TEST_F(Hud, LevelCompleteWaitsItsDelayInGameTime) {
    Play(2);
    Ui().OpenLevelComplete(7.0f);
    StepSeconds(6.9);
    EXPECT_FALSE(Active("HUD/LevelCompletePanel"));
    StepSeconds(0.2);
    EXPECT_TRUE(Active("HUD/LevelCompletePanel"));
    EXPECT_EQ(Lines("panel"), std::vector<std::string>{"panel LevelComplete 1"});
}

// Next changes the selection without a save of its own; the unlock was already stored when the
// panel opened.
TEST_F(Hud, NextRaisesTheSelectedLevelInMemoryOnly) {
    Data().LevelsUnlocked = 5;
    Play(5);
    Ui().OpenLevelComplete(0.0f);
    // Taken after the panel opened, because completing level 5 with 5 unlocked saves the new
    // progress. A copy from before that would differ for a reason unrelated to Next.
    const std::string stored = Stored();
    Click("HUD/LevelCompletePanel/Window/NextBtn");
    EXPECT_EQ(Data().SelectedLevel, 6);
    EXPECT_EQ(Stored(), stored);
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 1.0f);
    // Restart sets this flag, while going on to the next level must leave it clear.
    EXPECT_FALSE(SceneHandler::Instance()->FromGamePlay);
    Step();
    EXPECT_EQ(Lines("level"), (std::vector<std::string>{"level 5", "level 6"}));
}

// Each panel asks the advert facade for a rectangle and then an interstitial, except the level-complete panel
// of levels 4 and 9, which asks for the review prompt and for no advert.
TEST_F(Hud, PanelsAskForTheirAdvertsAndLevelsFourAndNineForAReview) {
    // Uses the fixture's own services, not the desktop networks, since only the logged requests
    // matter here.
    withServices = true;
    const std::vector<std::string> ads{"ad rectangle", "ad interstitial"};
    const std::vector<std::string> review{"review requested"};
    const struct {
        std::string panel;
        int level;
        std::vector<std::string> asked;
    } cases[] = {
        {"pause", 2, ads},       {"fail", 6, ads},       {"complete", 2, ads},
        {"complete", 4, review}, {"complete", 8, ads},   {"complete", 9, review},
    };
    // With nine levels unlocked, none of the completions counts as a new one, so the rows differ
    // just in panel and level.
    Data().LevelsUnlocked = 9;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel + " panel in level " + std::to_string(c.level));
        Play(c.level);
        // Leaves out what was asked for while the level loaded.
        events.clear();
        if (c.panel == "pause") Click("HUD/MobileControls/PauseBtn");
        if (c.panel == "fail") Ui().OpenFailPanel();
        if (c.panel == "complete") Ui().OpenLevelComplete(0.0f);
        Step(2);
        std::vector<std::string> asked;
        for (const Event& e : events) {
            // Cuts the line before its second space, so trailing details do not matter: "ad
            // rectangle" followed by more words becomes "ad rectangle". A line with fewer spaces
            // is kept whole, since the search then finds no end.
            const std::string twoWords = e.line.substr(0, e.line.find(' ', e.line.find(' ') + 1));
            if (twoWords == "ad rectangle" || twoWords == "ad interstitial" || twoWords == "review requested")
                asked.push_back(twoWords);
        }
        // Compares order and count too, so an interstitial before the rectangle, or an advert next
        // to the review request, fails.
        EXPECT_EQ(asked, c.asked);
    }
}

// The fail panel freezes the game like the others but must log no sound, which is why the events
// of the level's start are cleared first.
TEST_F(Hud, FailPanelFreezesWithoutSound) {
    Play(6);
    events.clear();
    Ui().OpenFailPanel();
    EXPECT_TRUE(Active("HUD/LevelFailPanel"));
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 0.0f);
    EXPECT_EQ(Lines("sound"), std::vector<std::string>{});
    Click("HUD/LevelFailPanel/RestartBtn");
    Step();
    // One entry only, as the first load's line was cleared above; this one comes from the restart.
    EXPECT_EQ(Lines("level"), std::vector<std::string>{"level 6"});
}

// Each HUD toggle has to act on two things together: the scene objects and the buttons registered
// with the touch controls.
TEST_F(Hud, TogglesShowTheirControlsAndTouchButtons) {
    Play(4);
    EXPECT_TRUE(TouchButton(HudPrefab::kFire)->visible) << "level 4 starts with the rifle";
    EXPECT_FALSE(TouchButton(HudPrefab::kInteract)->visible);
    Ui().OpenSniperScope(true);
    EXPECT_TRUE(Active("HUD/SniperScope"));
    EXPECT_FALSE(Active("HUD/MobileControls/BasicControls"));
    EXPECT_FALSE(TouchButton(HudPrefab::kJump)->visible);
    EXPECT_FALSE(engine.Assets().Get<TouchControls>().StickVisible());
    EXPECT_FALSE(CrosshairGUI::Instance()->useRaycasting);
    Ui().OpenSniperScope(false);
    EXPECT_TRUE(engine.Assets().Get<TouchControls>().StickVisible());
    EXPECT_EQ(Lines("panel"), (std::vector<std::string>{"panel Scope 1", "panel Scope 0"}));
    Ui().ActiveInteractButton(true);
    Ui().ActiveWhistleButton(true);
    EXPECT_TRUE(TouchButton(HudPrefab::kInteract)->visible);
    EXPECT_TRUE(TouchButton(HudPrefab::kWhistle)->visible);
    Ui().ActiveSniperControls(false);
    EXPECT_FALSE(TouchButton(HudPrefab::kZoom)->visible);
    // Hidden buttons stay registered, so the count is five whatever is visible.
    EXPECT_EQ(engine.Assets().Get<TouchControls>().Buttons().size(), 5u);
    // The touch controls belong to the engine and outlive the scene, so a second level start must
    // reuse the five buttons and not add five more.
    Play(4);
    EXPECT_EQ(engine.Assets().Get<TouchControls>().Buttons().size(), 5u) << "registered once per run";
}

// The scope view keeps the rifle's fire and zoom buttons and the subtitles; the stamina bar and the context
// buttons go while it is up and come back as last asked for, also when asked for meanwhile.
TEST_F(Hud, TheScopeViewKeepsOnlyTheRiflesButtons) {
    Play(4);
    Ui().ActiveInteractButton(true);
    Ui().OpenSniperScope(true);
    // Asked for while the scope hides it: the request has to be remembered and take effect once
    // the scope is down.
    Ui().ActiveWhistleButton(true);
    // The state is read through a function, not stored as a value, because the same table is
    // checked twice, under the scope and after it.
    struct Shown {
        const char* what;
        std::function<bool()> shown;
        bool scoped, after;
    };
    const Shown cases[] = {
        {"fire", [&] { return TouchButton(HudPrefab::kFire)->visible; }, true, true},
        {"zoom", [&] { return TouchButton(HudPrefab::kZoom)->visible; }, true, true},
        {"subtitles", [&] { return Active("HUD/SubtitlePanel"); }, true, true},
        {"stamina bar", [&] { return Active("HUD/MobileControls/StaminaBar"); }, false, true},
        {"interact", [&] { return TouchButton(HudPrefab::kInteract)->visible; }, false, true},
        {"whistle, asked later", [&] { return TouchButton(HudPrefab::kWhistle)->visible; }, false, true},
        {"jump", [&] { return TouchButton(HudPrefab::kJump)->visible; }, false, true},
    };
    for (const Shown& c : cases) EXPECT_EQ(c.shown(), c.scoped) << c.what << " under the scope";
    Ui().OpenSniperScope(false);
    for (const Shown& c : cases) EXPECT_EQ(c.shown(), c.after) << c.what << " once the scope is down";
    // The reverse case: a button withdrawn under the scope must not come back with the others.
    Ui().OpenSniperScope(true);
    Ui().ActiveInteractButton(false);
    Ui().OpenSniperScope(false);
    EXPECT_FALSE(TouchButton(HudPrefab::kInteract)->visible) << "let go of under the scope";
}

// Presses each registered button at its centre and checks that the matching game action goes down.
TEST_F(Hud, EachTouchButtonDrivesTheActionItIsNamedFor) {
    Play(4);
    // These two buttons show only on request, and the loop below requires each button to be
    // visible.
    Ui().ActiveInteractButton(true);
    Ui().ActiveWhistleButton(true);
    Step();
    TouchControls& touch = engine.Assets().Get<TouchControls>();
    // Sets the size that the presses below are scaled to; button areas are stored as fractions of
    // the screen.
    touch.SetScreenSize(1000, 500);
    engine.Subsystems().Get<Input>().AddSource(&touch);
    const std::pair<const char*, GameAction> cases[] = {
        {HudPrefab::kJump, GameAction::Jump},   {HudPrefab::kInteract, GameAction::Interact},
        {HudPrefab::kWhistle, GameAction::Whistle}, {HudPrefab::kFire, GameAction::Fire},
        {HudPrefab::kZoom, GameAction::Zoom},
    };
    for (const auto& [name, action] : cases) {
        const TouchControls::Button* button = TouchButton(name);
        ASSERT_TRUE(button && button->visible) << name;
        const Rect& area = button->area;
        // Turns the centre of the area into pixels. An area starting at x 0.8 with width 0.1 has
        // its centre at 0.85, which is pixel 850 of 1000.
        Vector2 centre((area.x + area.width / 2) * 1000, (area.y + area.height / 2) * 500);
        ASSERT_TRUE(touch.PointerDown(1, centre, true)) << name;
        Step();
        EXPECT_TRUE(ActionInput::Of(engine).Down(action)) << name;
        // Lifts the finger and steps a frame, so the next button is pressed from a clean state.
        touch.PointerUp(1, centre);
        Step();
    }
    engine.Subsystems().Get<Input>().RemoveSource(&touch);
}

// No frame is stepped between the calls and the checks: button state, icon colour and the
// "Available" mark all change inside HintIsInteractable.
TEST_F(Hud, HintButtonTintFollowsAvailability) {
    Play(2);
    Image* icon = Obj("HUD/MobileControls/HintBtn/Icon")->GetComponent<Image>();
    Ui().HintIsInteractable(false);
    EXPECT_FALSE(Ui().HintButton->Interactable());
    EXPECT_EQ(icon->GetColor(), UIManager::kDisabledColor);
    EXPECT_FALSE(Active("HUD/MobileControls/HintBtn/Available"));
    Ui().HintIsInteractable(true);
    EXPECT_TRUE(Ui().HintButton->Interactable());
    EXPECT_EQ(icon->GetColor(), UIManager::kHintOnColor);
}

// The hint is paid for with a rewarded advert on the desktop's card: it is given only once the card ran to
// the end, on either network.
TEST_F(Hud, TheHintComesOnlyAfterTheAdvertCardRanToTheEnd) {
    InstallDesktopAds();
    for (const char* network : {"Admob", "Corvane"}) {
        SCOPED_TRACE(network);
        // Without this the searches below could find the first network's events during the second
        // pass.
        events.clear();
        Play(2);
        // Chooses which network serves the rewarded advert; the "shown" event further down
        // confirms the choice was followed.
        engine.Assets().Get<ServerData>().RewardedData = network;
        // Gives the level a hint to offer before the button is pressed.
        HintManager::Instance()->Add(*Obj("Level2/SpawnPoint"), HintType::Radio, 0);
        StepSeconds(2.0); // the adverts load
        Click("HUD/MobileControls/HintBtn");
        ASSERT_NE(AdCard::Showing(engine), nullptr);
        for (const Text* text : AdCard::Showing(engine)->GetObject().GetComponentsInChildren<Text>())
            EXPECT_EQ(text->GetText().find(network), std::string::npos) << "the card names no network";
        // Stops half a second short of the card's end; the next second carries it half a second
        // past. The card keeps counting although the game is paused behind it.
        StepSeconds(AdCard::kSeconds - 0.5);
        EXPECT_TRUE(Active("HUD/PausePanel")) << "the advert takes the focus; the game pauses itself";
        EXPECT_TRUE(Lines("hint_show").empty()) << "not before the end";
        StepSeconds(1.0);
        Click("AdCard/Close");
        Step(2);
        EXPECT_EQ(Lines("hint_show"), std::vector<std::string>{"hint_show Radio"});
        EXPECT_NE(Find(std::string("ad rewarded ") + network + " shown"), nullptr);
        // The hint arrives while the game is still paused, and its subtitle is looked for only
        // after play has gone on.
        Click("HUD/PausePanel/ResumeBtn");
        StepSeconds(1.0);
        const Event* line = Find("subtitle Follow the indicator!");
        ASSERT_NE(line, nullptr);
        // The tolerance is one and a half frames at 60 frames a second, or 0.025 seconds either
        // way.
        EXPECT_NEAR(line->gt - Find("hint_show Radio")->gt, 0.5, 1.5 / 60.0) << "half a second after the hint";
    }
}

// Closing the card before its time must forfeit the hint for good, not merely delay it.
TEST_F(Hud, AnAdvertClosedEarlyGivesNoHint) {
    InstallDesktopAds();
    Play(2);
    HintManager::Instance()->Add(*Obj("Level2/SpawnPoint"), HintType::Radio, 0);
    StepSeconds(2.0);
    Click("HUD/MobileControls/HintBtn");
    StepSeconds(2.0);
    Click("AdCard/Close");
    // Waits longer than a full card would have taken, so a reward granted late by a timer still
    // running would show up here.
    StepSeconds(AdCard::kSeconds + 1.0);
    EXPECT_EQ(AdCard::Showing(engine), nullptr);
    EXPECT_TRUE(Lines("hint_show").empty());
    EXPECT_EQ(Find("subtitle Follow the indicator!"), nullptr);
}

// Without a connection the click must produce exactly one toast, no card and no hint.
TEST_F(Hud, OfflineTheHintButtonOnlySaysTheInternetIsNeeded) {
    InstallDesktopAds();
    // Set before the level starts, so it is offline from its first frame.
    reachability->reachable = false;
    Play(2);
    HintManager::Instance()->Add(*Obj("Level2/SpawnPoint"), HintType::Radio, 0);
    StepSeconds(2.0);
    Click("HUD/MobileControls/HintBtn");
    StepSeconds(1.0);
    EXPECT_EQ(AdCard::Showing(engine), nullptr);
    EXPECT_EQ(Lines("toast"), std::vector<std::string>{"toast Internet connectivity is required!"});
    EXPECT_TRUE(Lines("hint_show").empty());
}

// The key must open the same advert card as a click on the hint button does.
TEST_F(Hud, TheHKeyPressesTheHintButtonOnTheDesktop) {
    InstallDesktopAds();
    Play(2);
    HintManager::Instance()->Add(*Obj("Level2/SpawnPoint"), HintType::Radio, 0);
    StepSeconds(2.0);
    ScriptedInput keys;
    engine.Subsystems().Get<Input>().AddSource(&keys);
    keys.Hold("H");
    Step();
    keys.Release("H");
    Step();
    engine.Subsystems().Get<Input>().RemoveSource(&keys);
    EXPECT_NE(AdCard::Showing(engine), nullptr);
}

// The HUD answers the level's and the crosshair's requests while it is enabled; a duplicate never takes over.
TEST_F(Hud, AnswersHudRequestsWhileEnabled) {
    Play(2);
    UIManager& ui = Ui();
    EXPECT_EQ(HudRequests::Current(), &ui);
    EXPECT_EQ(InteractPrompt::Current(), &ui);
    // A second UIManager in the same scene; both interfaces must go on pointing at the first.
    engine.Scenes().ActiveScene().CreateObject("UIManager").AddComponent<UIManager>();
    EXPECT_EQ(HudRequests::Current(), &ui) << "the duplicate is not registered";
    Step();

    // Starts recording just before the HUD is disabled, so earlier warnings are not counted.
    LogRecorder warnings;
    ui.SetEnabled(false);
    EXPECT_EQ(HudRequests::Current(), nullptr);
    EXPECT_EQ(InteractPrompt::Current(), nullptr);
    // The second request to the same interface must stay silent: three lookups without a HUD give
    // two warnings, one for each interface.
    EXPECT_EQ(HudRequests::Current(), nullptr);
    EXPECT_EQ(warnings.Count(LogLevel::Warning), 2) << "one warning per interface and run";
    ui.SetEnabled(true);
    EXPECT_EQ(HudRequests::Current(), &ui);
    EXPECT_EQ(InteractPrompt::Current(), &ui);
}

// On the desktop the touch circles stay away until the screen is touched, and go again with a key.
TEST_F(Hud, TheTouchCirclesShowOnlyWhileTouchIsInUse) {
    Play(2);
    Step();
    TouchControls& touch = engine.Assets().Get<TouchControls>();
    EXPECT_TRUE(touch.Enabled());
    EXPECT_FALSE(touch.InUse()) << "no touch seen yet";
    ScriptedInput input;
    engine.Subsystems().Get<Input>().AddSource(&input);
    // A touch for one frame, then none: the circles must stay in use after the finger has left,
    // until a key takes over.
    input.SetTouches(1);
    Step();
    input.SetTouches(0);
    Step();
    EXPECT_TRUE(touch.InUse());
    input.Hold("W");
    Step();
    EXPECT_FALSE(touch.InUse()) << "a key hands back to the keyboard";
    input.ReleaseAll();
    engine.Subsystems().Get<Input>().RemoveSource(&input);
}

// Keys and pads see the bound control by the crosshair ("F  Interact"); a touch hands it to the circle.
TEST_F(Hud, TheInteractPromptNamesTheBoundControlOfTheDeviceInUse) {
    Play(2);
    Step();
    Ui().ActiveInteractButton(true);
    // Held across the device changes below, since the prompt is switched on and off and not
    // created anew.
    const SceneObject& prompt = *engine.Find("HUD/MobileControls/InteractPrompt");
    ASSERT_TRUE(prompt.ActiveSelf());
    EXPECT_EQ(prompt.GetComponent<Text>()->GetText(), "F  Interact");
    ScriptedInput input;
    engine.Subsystems().Get<Input>().AddSource(&input);
    input.SetTouches(1);
    Step();
    input.SetTouches(0);
    Step();
    EXPECT_FALSE(prompt.ActiveSelf()) << "the interact circle says it for touch";
    // A key with no part in interacting will do; any keyboard use brings the prompt back.
    input.Hold("W");
    Step();
    EXPECT_TRUE(prompt.ActiveSelf()) << "back on the keyboard";
    Ui().ActiveInteractButton(false);
    EXPECT_FALSE(prompt.ActiveSelf());
    input.ReleaseAll();
    engine.Subsystems().Get<Input>().RemoveSource(&input);
}

// The prompt names the selected object's action after its bound control, a rebind shows at once, and the whistle
// joins it with its own control.
TEST_F(Hud, ThePromptNamesTheActionWithTheBoundControl) {
    Play(2);
    Step();
    const Text& prompt = *Obj("HUD/MobileControls/InteractPrompt")->GetComponent<Text>();
    const std::pair<const char*, const char*> cases[] = {
        {"Drink", "F  Drink"},         {"Take the rifle", "F  Take the rifle"}, {"Climb", "F  Climb"},
        {"Go down", "F  Go down"},     {"Use the radio", "F  Use the radio"},   {"Pick up", "F  Pick up"},
        {"Cook", "F  Cook"},
    };
    // The prompt shows an action name only while interaction is on offer, so this comes before the
    // names are tried.
    Ui().ActiveInteractButton(true);
    for (const auto& [action, shown] : cases) {
        Ui().NameInteraction(action);
        EXPECT_EQ(prompt.GetText(), shown);
    }
    Ui().ActiveWhistleButton(true);
    // Interact comes first and the whistle follows after four spaces, each with its own key.
    EXPECT_EQ(prompt.GetText(), "F  Cook    E  Blow the whistle");
    // Taking the interaction away must leave the whistle's part standing alone.
    Ui().ActiveInteractButton(false);
    EXPECT_EQ(prompt.GetText(), "E  Blow the whistle");
    ActionBindings& bindings = engine.Assets().Get<ActionBindings>();
    // The new binding is also written to the store passed in, which is why the defaults are put
    // back at the end of the test.
    bindings.Rebind(GameAction::Whistle, *InputBinding::Parse("G"), SettingsSystem::Of(engine).Store());
    Ui().ActiveWhistleButton(true);
    EXPECT_EQ(prompt.GetText(), "G  Blow the whistle");
    Ui().ActiveWhistleButton(false);
    EXPECT_FALSE(prompt.GetObject().ActiveSelf());
    bindings.ResetToDefaults(SettingsSystem::Of(engine).Store());
}

// Each story object's prompt says what it does; the stairs say which way.
TEST(StoryPrompts, EachObjectNamesItsAction) {
    // A static flag shared by the whole test program, so it is set before use and put back at the
    // end whatever ran earlier.
    WalkStairs::isUpStairs = false;
    const std::pair<std::unique_ptr<Interaction>, const char*> cases[] = {
        {std::make_unique<DrinkWater>(), "Drink"},     {std::make_unique<PickupSniper>(), "Take the rifle"},
        {std::make_unique<WalkStairs>(), "Climb"},     {std::make_unique<Radio>(), "Use the radio"},
        {std::make_unique<PickupBird>(), "Pick up"},   {std::make_unique<BoneFire>(), "Cook"},
    };
    for (const auto& [object, action] : cases) EXPECT_STREQ(object->PromptText(), action);
    // The same stairs name the opposite direction once the player is up, so the text must be
    // worked out on each call.
    WalkStairs::isUpStairs = true;
    EXPECT_STREQ(WalkStairs().PromptText(), "Go down");
    WalkStairs::isUpStairs = false;
}

// The player's touch setting: On shows the circles before any touch, Off turns the controls off even after one.
TEST_F(Hud, TheTouchSettingForcesTheCirclesOnOrOff) {
    Play(2);
    Step();
    TouchControls& touch = engine.Assets().Get<TouchControls>();
    PlayerSettings& settings = PlayerSettings::Of(engine);
    // Settings are stored as floats, so the mode is cast on its way in.
    settings.Set(PlayerSettings::Value::TouchControls, float(PlayerSettings::TouchMode::On));
    Step();
    EXPECT_TRUE(touch.Enabled() && touch.InUse());
    settings.Set(PlayerSettings::Value::TouchControls, float(PlayerSettings::TouchMode::Off));
    ScriptedInput input;
    engine.Subsystems().Get<Input>().AddSource(&input);
    // The touch arrives in the same frame as the Off setting, and the setting has to win.
    input.SetTouches(1);
    Step();
    EXPECT_FALSE(touch.Enabled());
    EXPECT_FALSE(touch.InUse());
    input.SetTouches(0);
    engine.Subsystems().Get<Input>().RemoveSource(&input);
}

// Compares screen rectangles in pixels over wide and narrower screens, since the stick's reach
// depends on height and its position on width.
TEST_F(Hud, SubtitlesStayClearOfTheTouchStickOnCommonScreens) {
    Play(2);
    const TouchControls& touch = engine.Assets().Get<TouchControls>();
    const RectTransform* panel = Obj("HUD/SubtitlePanel")->GetComponent<RectTransform>();
    // The first pair names its type, and the bare braces after it take the same one.
    for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {2560, 1440}, {1280, 800}, {1024, 768}}) {
        engine.SetScreenSize(w, h);
        const Rect subtitles = panel->ScreenRect();
        // The stick's base at rest: a circle of the stick's travel around the middle of its area.
        const Rect& area = touch.StickArea();
        // The travel is a fraction of the screen's height, while the centre below is a fraction of
        // its width. On a narrow screen such as 1024 by 768 the circle therefore takes up a larger
        // share of the width.
        const float radius = TouchControls::kStickRadius * float(h);
        const float right = (area.x + area.width * 0.5f) * float(w) + radius;
        EXPECT_GT(subtitles.XMin(), right) << w << "x" << h;
        for (const TouchControls::Button& b : touch.Buttons()) {
            // Button areas are fractions of the screen and are scaled to pixels to match the
            // subtitle rectangle.
            const Rect button(b.area.x * w, b.area.y * h, b.area.width * w, b.area.height * h);
            EXPECT_FALSE(subtitles.Overlaps(button)) << b.name << " at " << w << "x" << h;
        }
    }
}

// At every subtitle size and on common screens the captions stack between the subtitle band and the interact
// prompt, which sits under the crosshair: none covers the prompt, the crosshair or the subtitles.
TEST_F(Hud, CaptionsStayBetweenTheSubtitlesAndThePrompt) {
    for (float size : {0.0f, 1.0f, 2.0f}) {
        // Set before Play, so that the level's HUD starts with this size; the level is loaded anew
        // for each one.
        PlayerSettings::Of(engine).Set(PlayerSettings::Value::SubtitleSize, size);
        Play(2);
        const Transform& captions = Obj("HUD/Captions")->GetTransform();
        // With no captions the inner loop would check nothing and pass, so at least two lines must
        // exist to show that they stack.
        EXPECT_GE(captions.ChildCount(), 2) << "size " << size;
        for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {2560, 1440}}) {
            // The rectangles below are read again after every change of size, because the layout
            // moves with the screen.
            engine.SetScreenSize(w, h);
            const Rect prompt = Obj("HUD/MobileControls/InteractPrompt")->GetComponent<RectTransform>()->ScreenRect();
            const Rect subtitles = Obj("HUD/SubtitlePanel")->GetComponent<RectTransform>()->ScreenRect();
            // Screen y grows downwards, so a larger YMin means lower. At 1280 by 720 the prompt
            // must start below 360 + 8 = 368, clear of the crosshair at the centre.
            EXPECT_GT(prompt.YMin(), float(h) / 2.0f + 8.0f) << "under the crosshair at " << w << "x" << h;
            for (int i = 0; i < captions.ChildCount(); ++i) {
                const Rect line = captions.GetChild(i)->GetObject().GetComponent<RectTransform>()->ScreenRect();
                // Together with the next check this fixes the order from the top: prompt,
                // captions, subtitles. Touching edges are allowed, overlap is not.
                EXPECT_GE(line.YMin(), prompt.YMax()) << "caption " << i << " size " << size << " " << w << "x" << h;
                EXPECT_LE(line.YMax(), subtitles.YMin()) << "caption " << i << " size " << size;
            }
        }
    }
}
