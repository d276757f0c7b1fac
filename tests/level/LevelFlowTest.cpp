/*
 * Plays whole levels in the game scene and checks what the player would see and hear: lights,
 * music, subtitles, fades, the opening cut-scene and the finish. A test starts a level, clicks HUD
 * buttons or steps time, then looks at scene objects by path and at the recorded trace lines. The
 * lines pile up in one shared list, so a test that plays several levels clears it before each one.
 * Each event carries game time and real time, which is how pauses are told from delays.
 */
#include "scenes/LevelFlowFixture.h"

#include "level/DrinkWater.h"
#include "level/GamePlayHandler.h"
#include "level/LevelsManager.h"
#include "level/SubtitleManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/UIManager.h"

namespace {
class LevelFlow : public LevelFlowFixture {
protected:
    // Level 1 opens with its cut-scene; the skip button starts play at once.
    void PlaySkipped(int level) {
        Play(level);
        // The button is active only while a cut-scene runs; in other levels nothing is clicked and
        // play has already begun.
        if (Active("HUD/SkipBtn")) Click("HUD/SkipBtn");
    }
    float MusicVolume() { return AudioManager::Instance()->GetMusicSource()->Volume(); }
};

// What one level should look like right after it starts, together with the first subtitle that
// follows.
struct LevelCase {
    int level;
    bool day;
    const char* ambience;
    float volume;
    bool rifle;
    const char* firstLine;
};
} // namespace

TEST_F(LevelFlow, EachLevelSetsItsTimeOfDayAmbienceRifleLinesAndWind) {
    const LevelCase cases[] = {
        {1, true, "WindAmbience", 1.0f, false, "I don't want to die of thirst in such heat!"},
        {2, true, "WindAmbience", 1.0f, false, SubtitleManager::LastSip()},
        {4, true, "WindAmbience", 1.0f, true, "Now I'm getting hungry, I can no longer bear it!"},
        {5, false, "NightAmbience", 0.05f, false, SubtitleManager::Whistles()},
        {9, false, "NightAmbience", 0.05f, true, SubtitleManager::WhatsThatCreature()},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Cleared before playing, because the check below wants exactly one "level" line, not
        // those of earlier rows as well.
        events.clear();
        PlaySkipped(c.level);
        EXPECT_EQ(Obj("Sun")->ActiveSelf(), c.day);
        EXPECT_EQ(Obj("Moon")->ActiveSelf(), !c.day);
        EXPECT_EQ(AudioManager::Instance()->GetMusicSource()->Clip()->Name(), c.ambience);
        EXPECT_FLOAT_EQ(MusicVolume(), c.volume);
        EXPECT_EQ(Obj("Player/Rifle")->ActiveSelf(), c.rifle);
        EXPECT_EQ(Obj("HUD/MobileControls/SniperControls")->ActiveSelf(), c.rifle);
        EXPECT_EQ(Lines("level"), std::vector<std::string>{"level " + std::to_string(c.level)});
        // Daytime wind follows the player.
        SceneObject* wind = Obj("WindFX");
        EXPECT_EQ(wind->ActiveSelf(), c.day);
        if (c.day) {
            EXPECT_EQ(wind->GetTransform().Parent(), &Obj("Player")->GetTransform());
        }
        EXPECT_EQ(Obj("Player")->GetTransform().Position(), BodyAt(c.level));
        // Long enough for the slowest first line, which level 2 shows after 5 seconds.
        StepSeconds(7.5);
        std::vector<std::string> lines = Lines("subtitle");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], std::string("subtitle ") + c.firstLine);
        // Comparing the two booleans checks both directions: the sound must be there in level 2
        // and missing in the others.
        EXPECT_EQ(Find("sound DrinkWater SFX-Source 1") != nullptr, c.level == 2) << "level 2 drinks its last sip";
    }
}

TEST_F(LevelFlow, EachLevelOpensWithItsLinesInOrderAndOnTime) {
    // A line starts after its delay; the next one of the sequence after the previous has faded in and out.
    struct Opening {
        int level;
        std::vector<std::pair<std::string, double>> lines; // text, seconds after the level start
    };
    using S = SubtitleManager;
    // Each later time is the previous line's start, plus the time that line takes to fade in and
    // out, plus any delay of its own. Level 2: 5.0 + 4.0 + 2.0 = 11.0, the latest of them all and
    // still inside the 12 seconds stepped below.
    const Opening cases[] = {
        {1, {{S::Thirsty(), 1.0}, {S::NeedWater(), 1.0 + 6.0 + 1.0}}},
        {2, {{S::LastSip(), 5.0}, {S::SearchMudHouse(), 5.0 + 4.0 + 2.0}}},
        {3, {{S::CheckTowers(), 2.0}}},
        {4, {{S::IAmHungry(), 1.0}, {S::KillBird(), 1.0 + 6.0}}},
        {5, {{S::Whistles(), 1.0}}},
        {6, {{S::CantSleep(), 1.0}, {S::HeadForTower(), 1.0 + 3.0}}},
        {7, {{S::GrabTheSniper(), 1.0}}},
        {8, {{S::MadeAMistake(), 1.0}, {S::CheckRadioAgain(), 1.0 + 5.0}}},
        {9, {{S::WhatsThatCreature(), 1.0}, {S::LastNightOfBeast(), 1.0 + 8.0 + 1.0}}},
    };
    for (const Opening& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        events.clear();
        PlaySkipped(c.level);
        const Event* start = Find("level " + std::to_string(c.level));
        ASSERT_NE(start, nullptr);
        // Copied before stepping, because new events are added to the list while time runs and
        // could leave the start pointer stale.
        const double startTime = start->gt;
        StepSeconds(12.0);
        std::vector<const Event*> shown;
        for (const Event& e : events)
            if (e.line.rfind("subtitle ", 0) == 0) shown.push_back(&e);
        // Stops the test here when the counts differ, since the loop below uses one index for both
        // lists.
        ASSERT_EQ(shown.size(), c.lines.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->line, "subtitle " + c.lines[i].first);
            // Measured in game time from the level's own start event, so time spent loading or
            // skipping the cut-scene does not count.
            EXPECT_NEAR(shown[i]->gt - startTime, c.lines[i].second, 0.05) << c.lines[i].first;
        }
    }
}

TEST_F(LevelFlow, RestartingANightLevelKeepsTheAmbienceGoing) {
    Play(6);
    StepSeconds(1.0);
    const float position = AudioManager::Instance()->GetMusicSource()->Time();
    Play(6);
    // The list is not cleared between the two plays, so one music line means that the second start
    // left the running clip alone.
    EXPECT_EQ(Lines("music"), std::vector<std::string>{"music NightAmbience"});
    // A clip started again would be back near zero, well below the position reached after one
    // second.
    EXPECT_GE(AudioManager::Instance()->GetMusicSource()->Time(), position);
}

TEST_F(LevelFlow, LevelOneLinesComeAtOneAndEightSecondsAndPauseHoldsThem) {
    PlaySkipped(1);
    const Event start = *Find("level 1");
    StepSeconds(0.5);
    // Paused at 0.5 seconds, before the first line is due at 1.0. Two seconds of pause would be
    // enough to show it if the wait ran in real time.
    Click("HUD/MobileControls/PauseBtn");
    StepSeconds(2.0);
    EXPECT_EQ(Lines("subtitle"), std::vector<std::string>{}) << "frozen while paused";
    Click("HUD/PausePanel/ResumeBtn");
    // Brings game time to 0.5 + 9.0 = 9.5 seconds, past the second line at 8.0.
    StepSeconds(9.0);
    const Event* thirsty = Find("subtitle I don't want to die of thirst in such heat!");
    const Event* water = Find("subtitle I need water as soon as possible...");
    ASSERT_TRUE(thirsty && water);
    EXPECT_NEAR(thirsty->gt - start.gt, 1.0, 0.05);
    EXPECT_NEAR(water->gt - start.gt, 8.0, 0.05);
    // In real time the line comes at 1.0 + 2.0 = 3.0 seconds, because the pause counts there.
    EXPECT_NEAR(thirsty->t - start.t, 3.0, 0.05) << "two seconds later in real time";
}

TEST_F(LevelFlow, ALevelWithoutCutSceneFadesFromBlackOverOneSecond) {
    Play(3);
    EXPECT_FALSE(Active("HUD/SkipBtn")) << "shown and hidden again in the same step";
    EXPECT_EQ(Lines("fade"), std::vector<std::string>{"fade out 1.00"});
    Image* fade = Obj("HUD/FadeImage")->GetComponent<Image>();
    EXPECT_GT(fade->GetColor().a, 0.95f);
    // Halfway through the one-second fade the alpha should be near 0.5; the wide limits leave room
    // for frame steps and the shape of the curve.
    StepSeconds(0.5);
    EXPECT_GT(fade->GetColor().a, 0.2f);
    EXPECT_LT(fade->GetColor().a, 0.8f);
    // 0.5 + 0.55 = 1.05 seconds, just past the end of the fade, when the image is switched off
    // altogether and no longer merely transparent.
    StepSeconds(0.55);
    EXPECT_FALSE(fade->GetObject().ActiveSelf());
    EXPECT_TRUE(Active("Player"));
    EXPECT_TRUE(Obj("HUD/MobileControls")->GetComponent<Canvas>()->Enabled());
}

TEST_F(LevelFlow, TheOpeningCutSceneEndsInBlackThenPlayStarts) {
    Play(1);
    EXPECT_FALSE(Active("Player"));
    EXPECT_TRUE(Active("TimelineCam"));
    EXPECT_TRUE(Active("Level1/CutScene"));
    EXPECT_TRUE(Active("HUD/SkipBtn"));
    EXPECT_FALSE(Obj("HUD/MobileControls")->GetComponent<Canvas>()->Enabled());
    // With 0.4 seconds of the cut-scene left, the half-second fade to black has begun but the
    // level has not been started.
    StepSeconds(kLevel1CutSceneSeconds - 0.4);
    EXPECT_EQ(Lines("fade"), std::vector<std::string>{"fade in 0.50"});
    EXPECT_EQ(Lines("level"), std::vector<std::string>{});
    StepSeconds(1.5);
    EXPECT_EQ(Lines("level"), std::vector<std::string>{"level 1"});
    EXPECT_FALSE(Active("TimelineCam"));
    EXPECT_FALSE(Active("Level1/CutScene"));
    EXPECT_TRUE(Active("Player"));
    EXPECT_FALSE(Active("HUD/SkipBtn"));
}

TEST_F(LevelFlow, SkippingDuringTheFadeToBlackStartsTheFadeBackOverAndPlayOnce) {
    Play(1);
    // Lands inside the fade to black, so the skip has to replace a fade that is already running.
    StepSeconds(kLevel1CutSceneSeconds - 0.3);
    Image* fade = Obj("HUD/FadeImage")->GetComponent<Image>();
    EXPECT_GT(fade->GetColor().a, 0.2f) << "fading to black";
    Click("HUD/SkipBtn");
    EXPECT_EQ(Lines("fade"), (std::vector<std::string>{"fade in 0.50", "fade out 1.00"}));
    EXPECT_GT(fade->GetColor().a, 0.95f) << "the fade to the scene starts from black";
    EXPECT_FALSE(Active("TimelineCam"));
    EXPECT_FALSE(Active("Level1/CutScene"));
    EXPECT_TRUE(Active("Player"));
    EXPECT_EQ(Obj("Player")->GetTransform().Position(), BodyAt(1));
    // Runs well past the point where the cut-scene would have ended by itself. A routine left
    // alive would add a second "level 1" line or a third fade by then.
    StepSeconds(3.0);
    EXPECT_EQ(Lines("level"), std::vector<std::string>{"level 1"}) << "the cut-scene routine was stopped";
    EXPECT_EQ(Lines("fade").size(), 2u);
}

TEST_F(LevelFlow, LastLevelAndNewUnlockFollowTheRecords) {
    Play(9);
    // The records are changed while the level runs, and the answers follow at once, so they are
    // worked out on each call. With 9 selected and 9 unlocked both are true; with 8 selected the
    // level is neither last nor the highest unlocked.
    Data().LevelsUnlocked = 9;
    LevelsManager* levels = LevelsManager::Instance();
    EXPECT_TRUE(levels->IsLastLevel());
    EXPECT_TRUE(levels->NewLevelUnlocked());
    Data().SelectedLevel = 8;
    EXPECT_FALSE(levels->IsLastLevel());
    EXPECT_FALSE(levels->NewLevelUnlocked());
}

TEST_F(LevelFlow, DrinkingTheWaterCompletesLevelOne) {
    PlaySkipped(1);
    Step();
    DrinkWater* water = Obj("Level1/Props/DrinkWater")->GetComponent<DrinkWater>();
    EXPECT_TRUE(water->CanInteract);
    EXPECT_TRUE(Active("Level1/Props/DrinkWater/Water"));
    EXPECT_NE(Find("hint_add Water 0"), nullptr);
    EXPECT_NE(Obj("Level1/Props/DrinkWater/Water")->GetComponent<OffscreenIndicatorTarget>(), nullptr)
        << "the marker sits on the water";
    // One interaction does the whole finish within the call: the panel opens, level 2 is unlocked
    // and saved, and game time stops. No step is needed before the checks.
    water->OnInteract();
    EXPECT_FALSE(water->CanInteract);
    EXPECT_TRUE(Active("HUD/LevelCompletePanel"));
    EXPECT_EQ(Lines("level_complete"), std::vector<std::string>{"level_complete 1"});
    EXPECT_EQ(Lines("unlock"), std::vector<std::string>{"unlock 2"});
    EXPECT_EQ(Lines("save"), std::vector<std::string>{"save GameData"});
    EXPECT_EQ(Data().LevelsUnlocked, 2);
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 0.0f);
}

TEST_F(LevelFlow, TheWaterTakesNoPartAfterLevelOne) {
    Play(2);
    Step();
    DrinkWater* water = Obj("Level1/Props/DrinkWater")->GetComponent<DrinkWater>();
    EXPECT_FALSE(Active("Level1/Props")) << "only the current level's props are active";
    // Called by hand because the props of level 1 are inactive in level 2. Even then the water
    // must stay hidden, refuse interaction and add no hint.
    water->Start();
    EXPECT_FALSE(water->CanInteract);
    EXPECT_FALSE(Obj("Level1/Props/DrinkWater/Water")->ActiveSelf());
    EXPECT_EQ(Find("hint_add Water 0"), nullptr);
}
