/*
 * Drives the real menu scenes through the engine: clicks buttons by object path, moves controls,
 * feeds scripted keys and steps frames, then reads back labels, game data, mixer, renderer and
 * store. The fixture runs from the intro to the main menu, turns trace events into text lines and
 * clears them, so counts start at the menu. Sliders and switches act in memory at once and reach
 * the store when the settings panel closes, while key bindings and the engine's quality level are
 * stored as soon as they are chosen. Time is stepped, so the loading screen's seconds are
 * simulated.
 */
#include "EngineFixture.h"

#include "audio/AudioManager.h"
#include "core/GameData.h"
#include "core/PlayerSettings.h"
#include "core/PersistentDataManager.h"
#include "core/SceneHandler.h"
#include "core/StoryRecord.h"
#include "core/input/ActionInput.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/LogRecorder.h"
#include "platform/native/DesktopJavaBridge.h"
#include "platform/render/QualityLevelSetting.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Application.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GuiPass.h"
#include "platform/ui/PanelTween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/SceneCatalog.h"
#include "ui/LoadingHandler.h"
#include "ui/KeyBindingCapture.h"
#include "ui/MainMenuHandler.h"

#include <string>
#include <vector>

namespace {
// Ends in a slash so that page and row names can be appended. Callers wrap it in std::string
// first, because two character pointers cannot be added.
constexpr const char* kSettings = "MenuCanvas/SettingsPanel/Window/";

// The real menu scenes from the intro on, with the desktop's toasts; the trace goes to `log`, one line an event.
class Menus : public EngineFixture {
protected:
    Menus() {
        // These flags are static and outlive a single test, so they are set before the scenes load
        // and not left at whatever an earlier test chose.
        AudioManager::IsSfxOn = AudioManager::IsMusicOn = true;
        // Toasts are sent into the trace, so the listener below records them as "toast" followed
        // by the text and tests can count them like any other event.
        engine.Assets().Get<NativePlatform>().java = std::make_unique<DesktopJavaBridge>(
            [this](const std::string& text, bool) { engine.Trace().Emit("toast", {{"text", text}}); },
            [](const std::string&) { return true; });
        // A line is the event's kind followed by its string and bool values in field order; names
        // and numbers are left out. A switch therefore reads "setting ShowFPS true", while a
        // volume slider reads just "setting Settings.MasterVolume".
        engine.Trace().AddListener([this](const TraceEvent& e) {
            std::string line = e.kind;
            for (const TraceField& f : e.fields) {
                if (const auto* s = std::get_if<std::string>(&f.value)) line += " " + *s;
                if (const auto* b = std::get_if<bool>(&f.value)) line += *b ? " true" : " false";
            }
            log.Add(line);
        });
        RegisterScenes(engine.Scenes(), StartOptions{0});
        engine.Scenes().LoadScene("Intro");
        // Long enough for the intro to hand over to the main menu. The loading screen test
        // subtracts these same 3 seconds from the clock, so the two must change together.
        StepSeconds(3.0);
        EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "MainMenu");
        // Forgets what the intro and the menu's start traced, so each test counts only its own
        // events.
        log.calls.clear();
    }
    GameData& Data() { return engine.Assets().Get<GameData>(); }
    SceneObject* Obj(const std::string& path) { return engine.Find(path); }
    // The path must name an object that has a T. The EXPECT prints the path of a missing object
    // before the dereference; ASSERT cannot be used in a function that returns a value.
    template <class T> T& Get(const std::string& path) {
        SceneObject* object = Obj(path);
        EXPECT_TRUE(object) << path;
        return *object->GetComponent<T>();
    }
    // Steps one frame after the click, so work left for the next frame, such as a scene change, is
    // done when this returns.
    void Click(const std::string& path) {
        Get<Button>(path).Click();
        Step();
    }
    // Compares whole lines, so a looked-for event has to be written with all its string and bool
    // values in order.
    int Seen(const std::string& line) { return int(std::count(log.calls.begin(), log.calls.end(), line)); }
    int Clicks() { return Seen("sound UIClick SFX-Source true"); }
    // Gives an empty string when the record has never been saved, which is how tests check that
    // nothing was stored.
    std::string Stored() { return SettingsSystem::Of(engine).Store().GetString(PersistentDataManager::kKey, ""); }
    bool SettingsOpen() { return Get<PanelTween>("MenuCanvas/SettingsPanel").IsOpen(); }
    /// `key` down for a frame, then up for one.
    void Press(ScriptedInput& keys, const char* key) {
        keys.Hold(key);
        Step();
        keys.Release(key);
        Step();
    }

};
} // namespace

TEST_F(Menus, StartUpFillsTheControlsAndShowsTheVersionWithoutASpace) {
    EXPECT_EQ(Get<Text>("MenuCanvas/Version").GetText(), "v" + Application::Version());
    // Written straight into the game data, then the menu is loaded again, because the controls
    // take their values when the scene starts.
    Data().Sensitivity = 3.5f;
    Data().BloomEffects = true;
    Data().ShowFPS = true;
    engine.Scenes().LoadScene("MainMenu");
    Step(2);
    EXPECT_FLOAT_EQ(Get<Slider>(std::string(kSettings) + "Pages/Controls/Sensitivity/Slider").Value(), 3.5f);
    EXPECT_TRUE(Get<Toggle>(std::string(kSettings) + "Pages/Graphics/Bloom/Toggle").IsOn());
    EXPECT_FALSE(Get<Toggle>(std::string(kSettings) + "Pages/Graphics/Shadows/Toggle").IsOn());
    EXPECT_TRUE(SceneHandler::Instance()->fpsCounter.showFPS);
    EXPECT_EQ(Clicks(), 0) << "filling the controls is silent";
}

// Each switch writes its field and traces it, with a click; nothing reaches the store until the panel closes.
TEST_F(Menus, SwitchesWriteGameDataInMemoryAndClosingThePanelSavesIt) {
    Click("MenuCanvas/Menu/SettingsBtn");
    ASSERT_TRUE(SettingsOpen());
    Click(std::string(kSettings) + "Tabs/GraphicsTab");
    struct Case {
        const char* row;
        // A pointer to member lets one loop check a different GameData field for each row.
        bool GameData::*field;
        const char* key;
    };
    // Row names and traced keys are not always the same: the Shadows row writes UseShadows and
    // FrameCounter writes ShowFPS.
    const Case cases[] = {{"ImageEffects", &GameData::ImageEffects, "ImageEffects"},
                          {"Bloom", &GameData::BloomEffects, "BloomEffects"},
                          {"Shadows", &GameData::UseShadows, "UseShadows"},
                          {"FrameCounter", &GameData::ShowFPS, "ShowFPS"}};
    // Taken after the clicks that opened the panel and the tab, so those are part of the starting
    // count and each switch must add exactly one.
    int clicks = Clicks();
    for (const Case& c : cases) {
        Toggle& toggle = Get<Toggle>(std::string(kSettings) + "Pages/Graphics/" + c.row + "/Toggle");
        toggle.SetIsOn(true);
        // Checked before the frame is stepped: the field and its trace line are written inside
        // SetIsOn, while the click sound is counted after the Step.
        EXPECT_TRUE(Data().*c.field) << c.row;
        EXPECT_EQ(Seen(std::string("setting ") + c.key + " true"), 1) << c.row;
        Step();
        EXPECT_EQ(Clicks(), ++clicks) << c.row;
    }
    Get<Slider>(std::string(kSettings) + "Pages/Controls/Sensitivity/Slider").SetValue(4.0f);
    EXPECT_FLOAT_EQ(Data().Sensitivity, 4.0f);
    EXPECT_EQ(Stored(), "") << "nothing saved while the panel is open";

    Click(std::string(kSettings) + "DoneBtn");
    EXPECT_FALSE(SettingsOpen());
    std::optional<GameData> saved = GameData::FromJson(Stored());
    ASSERT_TRUE(saved);
    EXPECT_FLOAT_EQ(saved->Sensitivity, 4.0f);
    EXPECT_TRUE(saved->BloomEffects && saved->ShowFPS);
}

TEST_F(Menus, EscapeClosesTheSettingsPanelAndSavesToo) {
    Click("MenuCanvas/Menu/SettingsBtn");
    // Set directly and not through the slider, so the check shows that closing saves whatever the
    // game data holds at that time.
    Data().Sensitivity = 2.5f;
    ScriptedInput keys;
    engine.Subsystems().Get<Input>().AddSource(&keys);
    keys.Hold("Escape");
    Step();
    keys.Release("Escape");
    Step();
    // The input system holds a pointer to `keys`, a local that dies before the fixture's engine,
    // so it has to be taken out before the test ends.
    engine.Subsystems().Get<Input>().RemoveSource(&keys);
    EXPECT_FALSE(SettingsOpen());
    EXPECT_NE(Stored().find("2.5"), std::string::npos);
}

TEST_F(Menus, PlayerSettingsReachTheMixerAndRendererAtOnceAndAreSavedOnClose) {
    Click("MenuCanvas/Menu/SettingsBtn");
    const std::string pages = std::string(kSettings) + "Pages/";
    Get<Slider>(pages + "Audio/MasterVolume/Slider").SetValue(0.3f);
    Get<Slider>(pages + "Audio/MusicVolume/Slider").SetValue(0.2f);
    Get<Slider>(pages + "Picture/Brightness/Slider").SetValue(1.5f);
    Get<Slider>(pages + "Picture/RenderScale/Slider").SetValue(0.5f);
    Get<Toggle>(pages + "Effects/Vignette/Toggle").SetIsOn(false);
    AudioMixer& mixer = engine.Subsystems().Get<AudioMixer>();
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.3f);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(AudioGroup::Music), 0.2f);
    // The effects group still at full volume shows that the music slider moves its own group only.
    EXPECT_FLOAT_EQ(mixer.GroupVolume(AudioGroup::Effects), 1.0f);
    EXPECT_FLOAT_EQ(renderer.PostEffects().exposure, 1.5f);
    // The slider is a factor on top of the quality level's own scale and does not replace it, so
    // 0.5 means half of what the current level renders at.
    EXPECT_FLOAT_EQ(renderer.Quality().renderScale, 0.5f * QualitySettings::For(renderer.Quality().level).renderScale);
    EXPECT_FALSE(renderer.PostEffects().showVignette);
    EXPECT_TRUE(renderer.PostEffects().showGrain);
    // The traced value is a number, which the listener leaves out, so the line ends at the key.
    EXPECT_EQ(Seen("setting Settings.MasterVolume"), 1);
    SettingsStore& store = SettingsSystem::Of(engine).Store();
    EXPECT_FALSE(store.HasKey("Settings.MasterVolume")) << "nothing saved while the panel is open";
    Click(std::string(kSettings) + "DoneBtn");
    EXPECT_FLOAT_EQ(store.GetFloat("Settings.MasterVolume"), 0.3f);
    // Switches are kept in the store as floats, 0 for off and 1 for on.
    EXPECT_FLOAT_EQ(store.GetFloat("Settings.Vignette"), 0.0f);
    EXPECT_EQ(Stored().find("Volume"), std::string::npos) << "GameData's record keeps its fields";
}

TEST_F(Menus, TheAccessTabTurnsCaptionsOnAndChoosesHoldOrToggleSavedOnClose) {
    using V = PlayerSettings::Value;
    Click("MenuCanvas/Menu/SettingsBtn");
    Click(std::string(kSettings) + "Tabs/AccessTab");
    const std::string page = std::string(kSettings) + "Pages/Access/";
    // Captions has a Toggle component at this path. In the RunMode row below, "Toggle" is the name
    // of a button that picks toggle over hold, so it is clicked.
    Get<Toggle>(page + "Captions/Toggle").SetIsOn(true);
    Click(page + "RunMode/Toggle");
    Click(page + "ZoomMode/Hold");
    const PlayerSettings& settings = PlayerSettings::Of(engine);
    EXPECT_TRUE(settings.On(V::Captions));
    EXPECT_TRUE(settings.Toggles(V::RunMode));
    EXPECT_FALSE(settings.Toggles(V::ZoomMode));
    Click(std::string(kSettings) + "DoneBtn");
    SettingsStore& store = SettingsSystem::Of(engine).Store();
    EXPECT_FLOAT_EQ(store.GetFloat("Settings.Captions"), 1.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("Settings.RunMode"), 1.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("Settings.ZoomMode"), 0.0f);
}

// Escape while a key row waits cancels the wait and leaves the panel open; a key pressed is bound at once.
TEST_F(Menus, TheKeysScreenBindsTheNextKeyAndEscapeOnlyCancels) {
    Click("MenuCanvas/Menu/SettingsBtn");
    Click(std::string(kSettings) + "Tabs/KeysTab");
    const std::string row = std::string(kSettings) + "Pages/Keys/Jump/Bind";
    ScriptedInput keys;
    engine.Subsystems().Get<Input>().AddSource(&keys);
    Click(row);
    // The label is the button's first child. The reference stays good for the whole test because
    // the scene is never loaded again.
    Text& shown = *Obj(row)->GetTransform().GetChild(0)->GetObject().GetComponent<Text>();
    EXPECT_EQ(shown.GetText(), KeyBindingCapture::kWaiting);
    Press(keys, "Escape");
    EXPECT_TRUE(SettingsOpen()) << "Escape cancelled the wait only";
    EXPECT_EQ(shown.GetText(), "Space   |   Pad South");

    Click(row);
    Press(keys, "J");
    EXPECT_EQ(shown.GetText(), "J   |   Pad South");
    // Only the keyboard entry is replaced; the pad, touch and button entries stay behind it. The
    // store has the new binding while the panel is still open.
    EXPECT_EQ(SettingsSystem::Of(engine).Store().GetString("Binding.Jump"), "J,Pad:South,Touch:Jump,Button:Jump");
    keys.Hold("J");
    Step();
    EXPECT_TRUE(ActionInput::Of(engine).Held(GameAction::Jump)) << "bound at once";
    keys.Release("J");
    Step();
    // No row is waiting now, so the same key that only cancelled before closes the panel.
    Press(keys, "Escape");
    engine.Subsystems().Get<Input>().RemoveSource(&keys);
    EXPECT_FALSE(SettingsOpen());
    Click("MenuCanvas/Menu/SettingsBtn");
    Click(std::string(kSettings) + "Tabs/More keysTab");
    // Reset is on another page than the Jump row but still restores it, and the row's label
    // follows.
    Click(std::string(kSettings) + "Pages/More keys/Reset/Reset");
    EXPECT_EQ(shown.GetText(), "Space   |   Pad South");
}

// A move row takes two keys, the first way then the other; Escape between them leaves the axis as it was.
TEST_F(Menus, TheMoveRowsBindTwoKeysToAnAxis) {
    Click("MenuCanvas/Menu/SettingsBtn");
    Click(std::string(kSettings) + "Tabs/Move keysTab");
    const std::string row = std::string(kSettings) + "Pages/Move keys/Vertical/Bind";
    ScriptedInput keys;
    engine.Subsystems().Get<Input>().AddSource(&keys);
    // Reads the axis while the key is down, then lets go and steps again so the next call starts
    // from rest.
    auto forward = [&](const char* key) {
        keys.Hold(key);
        Step();
        const float v = ActionInput::Of(engine).Axis(GameAxis::Vertical);
        keys.Release(key);
        Step();
        return v;
    };
    Text& shown = *Obj(row)->GetTransform().GetChild(0)->GetObject().GetComponent<Text>();
    EXPECT_EQ(shown.GetText(), "W / S   |   Pad Left stick Y");
    Click(row);
    // The prompt changes between the two keys, which shows which way the next key will be taken
    // for.
    EXPECT_EQ(shown.GetText(), KeyBindingCapture::kWaitingFirstWay);
    Press(keys, "I");
    EXPECT_EQ(shown.GetText(), KeyBindingCapture::kWaitingOtherWay);
    Press(keys, "Escape");
    EXPECT_EQ(shown.GetText(), "W / S   |   Pad Left stick Y") << "cancelled half way: nothing changes";
    EXPECT_TRUE(SettingsOpen());

    Click(row);
    Press(keys, "I");
    Press(keys, "K");
    EXPECT_EQ(shown.GetText(), "I / K   |   Pad Left stick Y");
    EXPECT_EQ(SettingsSystem::Of(engine).Store().GetString("Binding.Vertical"), "I,-K,-Pad:LeftY,Touch:StickY,Axis:Vertical");
    EXPECT_EQ(forward("I"), 1.0f);
    EXPECT_EQ(forward("K"), -1.0f);
    EXPECT_EQ(forward("W"), 0.0f) << "the old keys are gone";
    Click(row);
    Press(keys, "Pad:South");
    EXPECT_EQ(shown.GetText(), "I / K   |   Pad Left stick Y") << "a pad button cancels: the stick stays";
    engine.Subsystems().Get<Input>().RemoveSource(&keys);
}

TEST_F(Menus, TheActiveQualityGivesNoToastAndNoClickAnotherChangesTheLevel) {
    const std::string row = std::string(kSettings) + "Pages/Graphics/Quality/";
    Click("MenuCanvas/Menu/SettingsBtn");
    Click(std::string(kSettings) + "Tabs/GraphicsTab");
    // Index 2 is High, so the first click below picks the level already in use and the second is a
    // real change.
    ASSERT_EQ(Data().QualityIndex, 2);
    const int clicks = Clicks();
    Click(row + "High");
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(Seen("toast Quality Changed!"), 0);

    Click(row + "Low");
    EXPECT_EQ(Data().QualityIndex, 0);
    EXPECT_EQ(engine.Subsystems().Get<Renderer>().Quality().level, QualityLevel::Low);
    EXPECT_EQ(Seen("toast Quality Changed!"), 1);
    EXPECT_EQ(Clicks(), clicks + 1);
    // The chosen level is shown by its label's colour, so a difference between the two labels is
    // the sign that the mark has moved.
    EXPECT_NE(Get<Text>(row + "Low/Label").GetColor(), Get<Text>(row + "High/Label").GetColor())
        << "the chosen level is marked";
}

// The engine keeps its own level between runs (the first start probes it); the menu marks that one, not
// the game's record, and a choice changes what is rendered, what the engine remembers and the record.
TEST_F(Menus, TheQualityMarkedIsTheOneTheEngineRendersAndAChoiceChangesBoth) {
    SettingsStore& store = SettingsSystem::Of(engine).Store();
    store.SetInt(QualityLevelSetting::kKey, int(QualityLevel::Low));
    // The probe would answer High, but a level is already stored, so Low is restored. The engine
    // and the game's record now disagree on purpose.
    QualityLevelSetting::Restore(engine, [] { return QualityLevel::High; });
    ASSERT_EQ(Data().QualityIndex, 2) << "the game's record still says High";
    // Loaded again so that the menu marks its buttons from the restored level.
    engine.Scenes().LoadScene("MainMenu");
    Step(2);
    const std::string row = std::string(kSettings) + "Pages/Graphics/Quality/";
    Click("MenuCanvas/Menu/SettingsBtn");
    Click(std::string(kSettings) + "Tabs/GraphicsTab");
    auto colorOf = [&](const char* name) { return Get<Text>(row + name + "/Label").GetColor(); };
    EXPECT_NE(colorOf("Low"), colorOf("High")) << "Low, the level rendered, is marked";
    // Two equal colours mean neither is marked, leaving Low as the only marked level.
    EXPECT_EQ(colorOf("Medium"), colorOf("High"));

    const int clicks = Clicks();
    Click(row + "Low");
    EXPECT_EQ(Clicks(), clicks) << "Low is already in use";
    EXPECT_EQ(Seen("toast Quality Changed!"), 0);

    Click(row + "Medium");
    EXPECT_EQ(engine.Subsystems().Get<Renderer>().Quality().level, QualityLevel::Medium);
    EXPECT_EQ(store.GetInt(QualityLevelSetting::kKey), int(QualityLevel::Medium)) << "remembered for the next start";
    EXPECT_EQ(Data().QualityIndex, 1);
    EXPECT_EQ(Seen("toast Quality Changed!"), 1);
    EXPECT_NE(colorOf("Medium"), colorOf("Low"));
    // The old mark has to be taken off as well: after choosing Medium the other two look alike
    // again.
    EXPECT_EQ(colorOf("Low"), colorOf("High"));
}

TEST_F(Menus, TheFrameCounterShowsInTheNextFrameAfterItsSwitch) {
    // Looks through the draw calls recorded for the frame for a text that begins with "FPS : ";
    // `rfind` with position 0 can match only at the start. The alpha test then tells a visible
    // counter from one drawn transparent.
    auto counterDrawn = [this] {
        for (const auto& call : GuiPass::Of(engine).Recorder().Calls())
            if (call.text.rfind("FPS : ", 0) == 0) return call.style.textColor.a > 0.5f;
        return false;
    };
    Step();
    EXPECT_FALSE(counterDrawn());
    Click("MenuCanvas/Menu/SettingsBtn");
    Click(std::string(kSettings) + "Tabs/GraphicsTab");
    Get<Toggle>(std::string(kSettings) + "Pages/Graphics/FrameCounter/Toggle").SetIsOn(true);
    Step();
    EXPECT_TRUE(counterDrawn()) << "drawn, and in a colour that shows";
}

TEST_F(Menus, StartClearsTheFlagsAndTheLoadingScreenLeadsToLevelSelection) {
    SceneHandler* scenes = SceneHandler::Instance();
    // Both are raised first, so finding them down after the click proves that Play cleared them.
    scenes->FromGamePlay = scenes->SecondLoading = true;
    Click("MenuCanvas/Menu/PlayBtn");
    EXPECT_FALSE(scenes->FromGamePlay || scenes->SecondLoading);
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Loading");
    // Just past the 5.5 seconds the loading screen takes: half a second of wait and five of
    // filling.
    StepSeconds(5.6);
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "LevelSelection");
}

TEST_F(Menus, ReturningFromPlayRestoresTimeScaleOne) {
    // Stands in for a game left while frozen. With FromGamePlay set, the menu's start has to put
    // the scale back to 1.
    engine.Time().SetTimeScale(0.0f);
    SceneHandler::Instance()->FromGamePlay = true;
    engine.Scenes().LoadScene("MainMenu");
    Step(2);
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 1.0f);
}

TEST_F(Menus, TheQuitQuestionQuitsOrStays) {
    Click("MenuCanvas/Menu/QuitBtn");
    EXPECT_TRUE(Get<PanelTween>("MenuCanvas/MessagePanel").IsOpen());
    Click("MenuCanvas/MessagePanel/Window/StayBtn");
    EXPECT_FALSE(Get<PanelTween>("MenuCanvas/MessagePanel").IsOpen());
    EXPECT_FALSE(engine.HasQuit());
    Click("MenuCanvas/Menu/QuitBtn");
    StepSeconds(0.3);
    Click("MenuCanvas/MessagePanel/Window/QuitBtn");
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_EQ(Stored(), "") << "leaving the menu saves nothing";
}

TEST_F(Menus, ShareSendsTheStorePageOfThisApp) {
    auto& menu = Get<MainMenuHandler>("MainMenuHandler");
    // Set after the menu has started, so StorePage has to read the host from the store when it is
    // called.
    SettingsSystem::Of(engine).Store().SetString("Store.Host", "store.example.org");
    EXPECT_EQ(menu.StorePage(), "https://store.example.org/store/apps/details?id=" + Application::Identifier());
    Click("MenuCanvas/Links/ShareBtn");
    EXPECT_EQ(Seen("toast " + std::string(DesktopJavaBridge::kCopiedToast)), 1);
}

// ---- Level selection ----

namespace {
// `unlocked` is the number in the game data and `playable` is how many of the nine levels should
// then be open.
struct LockCase {
    int unlocked;
    int playable;
};
} // namespace

TEST_F(Menus, LevelsPastTheUnlockedOnesAreLockedAndRefused) {
    // The last case goes past the end: 12 unlocked still opens just the nine that exist.
    for (LockCase c : {LockCase{1, 1}, LockCase{4, 4}, LockCase{9, 9}, LockCase{12, 9}}) {
        Data().LevelsUnlocked = c.unlocked;
        engine.Scenes().LoadScene("LevelSelection");
        Step(2);
        Click("LevelCanvas/ModesPanel/StoryBtn");
        for (int level = 1; level <= 9; ++level) {
            const std::string button = "LevelCanvas/LevelsPanel/Level" + std::to_string(level) + "Btn";
            // With 4 unlocked, level 4 is the last open one, and level 5 is locked and says
            // "Finish level 4 first".
            const bool playable = level <= c.playable;
            EXPECT_EQ(Get<Button>(button).Interactable(), playable) << c.unlocked << " " << level;
            EXPECT_EQ(Obj(button + "/Face")->ActiveSelf(), playable);
            EXPECT_EQ(Obj(button + "/Locked")->ActiveSelf(), !playable);
            // Level 1 has no level before it to finish, so its locked text is not checked.
            if (level > 1) {
                EXPECT_EQ(Get<Text>(button + "/Locked/Small").GetText(),
                          "Finish level " + std::to_string(level - 1) + " first");
            }
        }
    }
    Data().LevelsUnlocked = 2;
    engine.Scenes().LoadScene("LevelSelection");
    Step(2);
    Click("LevelCanvas/ModesPanel/StoryBtn");
    Click("LevelCanvas/LevelsPanel/Level3Btn");
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "LevelSelection") << "a locked level is refused";
}

// The store says whether the story was played to its end; level selection shows it.
TEST_F(Menus, LevelSelectionShowsAFinishedStory) {
    // False has to come first: MarkFinished writes to the store this engine keeps, so every later
    // load sees the story as finished.
    for (bool finished : {false, true}) {
        if (finished) StoryRecord::MarkFinished(SettingsSystem::Of(engine).Store());
        engine.Scenes().LoadScene("LevelSelection");
        Step(2);
        EXPECT_EQ(Obj("LevelCanvas/StoryFinished")->ActiveSelf(), finished);
    }
}

TEST_F(Menus, ALevelButtonSetsTheLevelAndTheSecondLoadingWhichLoadsGamePlay) {
    LogRecorder lines;
    Data().LevelsUnlocked = 3;
    engine.Scenes().LoadScene("LevelSelection");
    Step(2);
    EXPECT_TRUE(Obj("LevelCanvas/ModesPanel")->ActiveSelf());
    EXPECT_FALSE(Obj("LevelCanvas/LevelsPanel")->ActiveSelf());
    Click("LevelCanvas/ModesPanel/StoryBtn");
    Click("LevelCanvas/LevelsPanel/Level3Btn");
    EXPECT_EQ(Data().SelectedLevel, 3);
    // This flag sends the same loading screen on to GamePlay; with it cleared, the Play test ends
    // in LevelSelection.
    EXPECT_TRUE(SceneHandler::Instance()->SecondLoading);
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Loading");
    // Level numbers start at 1 and the index at 0, so level 3 is index 2.
    EXPECT_EQ(lines.Count("Selected Level : 3 , At Index : 2"), 1);
    StepSeconds(5.6);
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "GamePlay");
}

TEST_F(Menus, BackGoesStraightToTheMenuAsAReturn) {
    engine.Scenes().LoadScene("LevelSelection");
    Step(2);
    Click("LevelCanvas/BackBtn");
    // The flag is set although the player never left the menus, and the main menu follows without
    // a loading screen between.
    EXPECT_TRUE(SceneHandler::Instance()->FromGamePlay);
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "MainMenu");
}

// ---- Loading screen ----

TEST_F(Menus, TheBarFillsOverItsTimeInUnscaledTimeAndShowsWholePercents) {
    engine.Scenes().LoadScene("Loading");
    Step();
    // A frozen game (a panel's time scale) must not hold the screen.
    engine.Time().SetTimeScale(0.0f);
    Slider& bar = Get<Slider>("LoadingCanvas/ProgressBar");
    Text& percent = Get<Text>("LoadingCanvas/Percent");
    StepSeconds(LoadingHandler::kStartDelay + 2.5);
    // After the starting delay, 2.5 of the 5 filling seconds have passed, so the bar is half full
    // even though the time scale is 0.
    EXPECT_NEAR(bar.Value(), 0.5f, 0.01f);
    EXPECT_EQ(percent.GetText().find('.'), std::string::npos);
    std::string last;
    // The clock limit ends the loop if the screen never moves on, so the checks below fail instead
    // of the test hanging.
    while (engine.Scenes().ActiveScene().Name() == "Loading" && engine.Time().UnscaledTime() < 20.0) {
        // Read before the Step, because that step may leave the scene and `percent` belongs to it.
        // The last text read is the one shown in the final loading frame.
        last = percent.GetText();
        Step();
    }
    EXPECT_EQ(last, "100%");
    // The 3.0 is the time the fixture spent getting from the intro to the menu.
    EXPECT_NEAR(engine.Time().UnscaledTime() - 3.0, 5.5, 0.1) << "0.5 s of wait and 5 s of filling";
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "LevelSelection");
}

TEST_F(Menus, ThePercentLabelIsTheWholePercentCappedAtAHundred) {
    // Part percents are dropped, not rounded: 0.376 gives "37%" and 0.999 gives "99%". Values
    // outside the range are held at its ends, so 1.7 gives "100%" and -0.2 gives "0%".
    for (auto [p, label] : {std::pair{0.0f, "0%"}, {0.376f, "37%"}, {0.999f, "99%"}, {1.0f, "100%"}, {1.7f, "100%"},
                            {-0.2f, "0%"}})
        EXPECT_EQ(LoadingHandler::ProgressLabel(p), label) << p;
}

TEST_F(Menus, TheCrossPromotionPulsesUnlessAnUpdateIsPending) {
    engine.Scenes().LoadScene("Loading");
    Step(2);
    SceneObject* promo = Obj("LoadingCanvas/CrossPromo");
    ASSERT_TRUE(promo->ActiveSelf());
    Transform& button = Obj("LoadingCanvas/CrossPromo/PromoBtn")->GetTransform();
    // The button starts at 0.85 of its size, reaches full size after one second and is back after
    // two; the tolerance allows for the frames already stepped.
    EXPECT_NEAR(button.LocalScale().x, 0.85f, 0.02f);
    StepSeconds(1.0);
    EXPECT_NEAR(button.LocalScale().x, 1.0f, 0.02f);
    StepSeconds(1.0);
    EXPECT_NEAR(button.LocalScale().x, 0.85f, 0.02f) << "and back";

    // Set before the scene is loaded again, since the promotion is expected to be hidden from the
    // scene's start.
    SceneHandler::Instance()->SData->UpdatePending = true;
    engine.Scenes().LoadScene("Loading");
    Step(2);
    EXPECT_FALSE(Obj("LoadingCanvas/CrossPromo")->ActiveSelf());
    // Lowered again so the pending update does not stay set in the shared data.
    SceneHandler::Instance()->SData->UpdatePending = false;
}
