/*
 * Plays single levels and checks the objects that carry their story: the bonfire, the radio, the
 * whistle volume and the finish volume. A test starts a level, acts on an object directly, by a
 * scripted key or by moving the player, and reads the outcome from the object and from the event
 * log that the fixture collects. Clearing that log marks where the wanted events begin, since
 * lookups return the first match. Delays are compared in game time, which stands still while a
 * panel freezes the game, so a paused wait can be told from one that ran on.
 */
#include "scenes/LevelFlowFixture.h"

#include "level/BoneFire.h"
#include "level/GamePlayHandler.h"
#include "level/HintManager.h"
#include "level/LevelFinishTrigger.h"
#include "level/LevelsManager.h"
#include "level/Radio.h"
#include "level/SubtitleManager.h"
#include "level/WhistleTrigger.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "ui/UIManager.h"

namespace {
// Adds a scripted keyboard and shortcuts to the story objects. The shortcuts search the scene at
// each call, so they stay right after a level is loaded again, but the level being played must
// contain the object.
class Story : public LevelFlowFixture {
protected:
    Story() {
        // Set in the constructor, so it holds before a test body first calls Play.
        withStory = true;
        engine.Subsystems().Get<Input>().AddSource(&keys);
    }
    ~Story() override {
        // The input subsystem was given the address of a member. Members of this class die before
        // the base fixture does, so the source has to be taken out here.
        engine.Subsystems().Get<Input>().RemoveSource(&keys);
        // The switch is static and outlives the fixture. Restoring it here keeps a test that stops
        // early with the music off from silencing the next one.
        AudioManager::IsMusicOn = true;
    }

    BoneFire& Fire() { return *Obj("Story/BoneFire")->GetComponent<BoneFire>(); }
    Radio& TheRadio() { return *Obj("Story/Radio")->GetComponent<Radio>(); }
    WhistleTrigger& Whistle() { return *Obj("Level6/Props/WhistleTrigger")->GetComponent<WhistleTrigger>(); }
    LevelFinishTrigger& Finish() { return *LevelsManager::Instance()->finishTrigger; }
    UIManager& Ui() { return *UIManager::Instance(); }

    /// Plays `level` afresh, whatever panel froze the last one.
    void Again(int level) {
        // At scale 0 game time would stand still, and the waits of the new level would not run
        // out.
        engine.Time().SetTimeScale(1.0f);
        Play(level);
    }
    void Hold(Items item) { GamePlayHandler::Instance()->itemHolder->Equip(item); }
    /// Puts `object` at `at` and lets the physics see it.
    void Place(SceneObject& object, const Vector3& at) {
        object.GetTransform().SetPosition(at);
        // The position was written straight to the transform, so the physics world has to be told.
        // The three steps after it let the volumes notice who came or went; at 60 frames a second
        // they cost 0.05 s.
        engine.Subsystems().Get<PhysicsWorld>().SyncTransforms();
        Step(3);
    }
    // The player's origin lies above its feet, so the lift lets `at` be a point on the ground.
    void PlacePlayer(const Vector3& at) { Place(*Obj("Player"), at + Vector3(0.0f, 0.9f, 0.0f)); }
    void Press(const char* key) {
        // Held for one frame and released for another, so that a second Press of the same key
        // counts as a new one.
        keys.Hold(key);
        Step();
        keys.Release(key);
        Step();
    }
    bool WhistleButtonShown() { return Ui().WhistleButton->ActiveSelf(); }
    bool PanelOpen() { return Active("HUD/LevelCompletePanel"); }
    /// Game seconds from `since` to the first event whose line is `line`; -1 when it never came.
    double After(double since, const std::string& line) {
        // An event from before `since` also gives a negative result, and an old match hides a
        // newer one. Clear the log before the action when the same line may already be in it.
        const Event* e = Find(line);
        return e ? e->gt - since : -1.0;
    }
    double Now() { return engine.Time().Time(); }
    /// Steps `seconds` of unscaled time with the pause panel up, then resumes.
    void PausedFor(double seconds) {
        // Uses the UI's own pause and resume, so the callers also depend on these stopping and
        // restarting game time.
        Ui().OpenPausePanel();
        StepSeconds(seconds);
        Ui().ResumeBtn();
    }

    ScriptedInput keys;
};

// Builds the log line of a subtitle: Line("Gotcha!") gives "subtitle Gotcha!".
std::string Line(const char* text) {
    return std::string("subtitle ") + text;
}
} // namespace

TEST_F(Story, EachLevelSetsTheFireAndTheRadioItsOwnWay) {
    struct Case {
        int level;
        bool fireInteractable;
        bool smoulders; // smoke and embers, no flames
        bool radioInteractable;
    };
    const Case cases[] = {
        {1, false, false, false}, {2, false, false, true}, {3, false, false, false}, {4, true, false, false},
        {5, false, true, false},  {6, false, true, false}, {8, false, true, true},   {9, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Cleared before Play, because the markers expected below are logged while the level
        // starts.
        events.clear();
        Play(c.level);
        StepSeconds(0.5);
        EXPECT_EQ(Fire().CanInteract, c.fireInteractable);
        // Comparing the lookup with the flag checks both ways: the marker is there when the fire
        // can be used and absent when it cannot.
        EXPECT_EQ(Find("hint_add BoneFire 2") != nullptr, c.fireInteractable);
        // Stops the test here if an effect is missing, as the lines below index into the list.
        ASSERT_EQ(Fire().particles.size(), 3u);
        EXPECT_FALSE(Fire().particles[0]->IsPlaying()) << "no flames before the bird is cooked";
        EXPECT_EQ(Fire().particles[BoneFire::kEmbersIndex]->IsPlaying(), c.smoulders);
        EXPECT_EQ(Fire().particles[BoneFire::kSmokeIndex]->IsPlaying(), c.smoulders);
        EXPECT_FALSE(Fire().lightObj->GetObject().ActiveSelf());
        EXPECT_FALSE(Active("Story/BoneFire/DeadBird"));
        EXPECT_EQ(Lines("sound").size(), c.level == 2 ? 1u : 0u) << "only level 2's last sip; the fire is silent";

        EXPECT_EQ(TheRadio().CanInteract, c.radioInteractable);
        EXPECT_EQ(Find("hint_add Radio 0") != nullptr, c.radioInteractable);
    }
}

TEST_F(Story, TheBonfireWantsTheBirdNotTheRifle) {
    Play(4);
    StepSeconds(0.5);
    events.clear();
    EXPECT_TRUE(GamePlayHandler::Instance()->itemHolder->isEquiped(Items::Sniper)) << "level 4 starts with the rifle";
    Fire().OnInteract();
    // Longer than the 7 seconds the ending takes, so a fire lit by mistake would have opened the
    // panel by now.
    StepSeconds(8.0);
    EXPECT_TRUE(Lines("sound").empty());
    EXPECT_TRUE(Lines("hint_remove").empty());
    EXPECT_EQ(Find(Line(SubtitleManager::IWillRest())), nullptr);
    EXPECT_TRUE(Fire().CanInteract);
    EXPECT_FALSE(Fire().lightObj->GetObject().ActiveSelf());
    EXPECT_FALSE(PanelOpen());

    // The bird replaces the rifle in the hand, and the same call that was refused above is now
    // accepted.
    Hold(Items::DeadBird);
    events.clear();
    const double lit = Now();
    Fire().OnInteract();
    EXPECT_FALSE(Fire().CanInteract);
    EXPECT_TRUE(Fire().lightObj->GetObject().ActiveSelf());
    for (const Ref<ParticleSystem>& effect : Fire().particles)
        EXPECT_TRUE(effect->IsPlaying());
    EXPECT_TRUE(Active("Story/BoneFire/DeadBird"));
    EXPECT_FALSE(Active("Player/DeadBirdModel")) << "the hand is emptied";
    AudioSource* crackle = Obj("Story/BoneFire")->GetComponent<AudioSource>();
    EXPECT_TRUE(crackle->IsPlaying());
    EXPECT_TRUE(crackle->Loop());
    EXPECT_FLOAT_EQ(crackle->Volume(), 0.35f);
    EXPECT_EQ(Lines("sound"), std::vector<std::string>{"sound BoneFire BoneFire 0"});
    EXPECT_EQ(Lines("hint_remove"), std::vector<std::string>{"hint_remove BoneFire"});
    // 6.9 and then 0.2 seconds bracket the ending at 7.0: the panel is still closed before it and
    // open just after.
    StepSeconds(6.9);
    EXPECT_FALSE(PanelOpen());
    StepSeconds(0.2);
    EXPECT_TRUE(PanelOpen());
    EXPECT_NEAR(After(lit, "panel LevelComplete 1"), 7.0, 0.05);
    EXPECT_NEAR(After(lit, Line(SubtitleManager::IWillRest())), 0.0, 0.05);
    // The log still holds the first lighting, so a second one would raise the count to 2.
    Fire().OnInteract();
    EXPECT_EQ(Lines("hint_remove").size(), 1u) << "lit once";
}

TEST_F(Story, TheRadioCracklesInLevelTwoAndCallsForHelpInLevelEight) {
    Play(2);
    StepSeconds(0.5);
    events.clear();
    double used = Now();
    TheRadio().OnInteract();
    EXPECT_FALSE(TheRadio().CanInteract);
    AudioSource* speaker = Obj("Story/Radio")->GetComponent<AudioSource>();
    EXPECT_TRUE(speaker->Loop());
    // Level 2 loops its noise at half volume until the level ends; level 8 below plays its message
    // once.
    EXPECT_FLOAT_EQ(speaker->Volume(), 0.5f);
    EXPECT_EQ(Lines("sound"), std::vector<std::string>{"sound RadioNotWorking Radio 0"});
    EXPECT_EQ(Lines("hint_remove"), std::vector<std::string>{"hint_remove Radio"});
    StepSeconds(7.1);
    EXPECT_NEAR(After(used, Line(SubtitleManager::UselessRadio())), 2.0, 0.05);
    EXPECT_NEAR(After(used, "panel LevelComplete 1"), 7.0, 0.05);

    Again(8);
    StepSeconds(0.5);
    events.clear();
    used = Now();
    TheRadio().OnInteract();
    // Fetched again because the level was reloaded; the earlier pointer belongs to the previous
    // radio.
    speaker = Obj("Story/Radio")->GetComponent<AudioSource>();
    EXPECT_FALSE(speaker->Loop());
    EXPECT_EQ(Lines("sound"), std::vector<std::string>{"sound RadioWorking Radio 0"});
    // Level 8 has the longer wait: lines at 2 and 11 seconds and the panel at 21, bracketed here
    // by 20.9 and 21.1.
    StepSeconds(20.9);
    EXPECT_FALSE(PanelOpen());
    StepSeconds(0.2);
    EXPECT_NEAR(After(used, Line("I think it's working!")), 2.0, 0.05);
    EXPECT_NEAR(After(used, Line(SubtitleManager::HelpIsComing())), 11.0, 0.05);
    EXPECT_NEAR(After(used, "panel LevelComplete 1"), 21.0, 0.05);
}

TEST_F(Story, TheWhistleButtonFollowsThePlayerInAndOutOfTheVolume) {
    Play(6);
    StepSeconds(0.5);
    EXPECT_NE(Find("hint_add WhistleTower 0"), nullptr);
    EXPECT_FALSE(WhistleButtonShown());

    Press("E");
    // Outlasts the 6 seconds between whistle and roar, so neither sound could still be on its way.
    StepSeconds(7.0);
    EXPECT_FALSE(Whistle().IsWhistling()) << "the key outside the volume does nothing";
    EXPECT_TRUE(Lines("sound").empty());

    PlacePlayer(WhistleAt());
    EXPECT_TRUE(WhistleButtonShown());
    EXPECT_EQ(Lines("hint_remove"), std::vector<std::string>{"hint_remove WhistleTower"});
    // Ten units along z is enough to be outside the volume.
    PlacePlayer(WhistleAt() + Vector3(0.0f, 0.0f, 10.0f));
    EXPECT_FALSE(WhistleButtonShown()) << "leaving hides the button";
    Press("E");
    EXPECT_FALSE(Whistle().IsWhistling());

    PlacePlayer(WhistleAt());
    EXPECT_TRUE(WhistleButtonShown());
    // The log was not cleared between the two visits, so the count shows one removal per entry.
    EXPECT_EQ(Lines("hint_remove").size(), 2u) << "retired again, harmlessly";
    events.clear();
    // Read before the key goes down. The whistle starts within the frames of Press, which the
    // tolerance of 0.05 s, three frames, takes in.
    const double blown = Now();
    Press("E");
    EXPECT_TRUE(Whistle().IsWhistling());
    EXPECT_FALSE(WhistleButtonShown());
    EXPECT_EQ(Lines("sound"), std::vector<std::string>{"sound Whistle SFX-Source 1"});
    // Leaving must not cancel the running sequence either: the roar and the panel below are still
    // measured from the key press.
    PlacePlayer(WhistleAt() + Vector3(0.0f, 0.0f, 10.0f));
    PlacePlayer(WhistleAt());
    EXPECT_FALSE(WhistleButtonShown()) << "once whistling, coming and going changes nothing";
    StepSeconds(14.1);
    EXPECT_NEAR(After(blown, "sound WickmawAwake MonsterRoar 0"), 6.0, 0.05);
    EXPECT_NEAR(After(blown, "panel LevelComplete 1"), 14.0, 0.05);
    EXPECT_FLOAT_EQ(Whistle().monsterRoar->Volume(), 1.0f);
}

TEST_F(Story, TheFinishVolumeTakesOnlyThePlayerAndOnlyOnce) {
    Play(9);
    StepSeconds(0.5);
    events.clear();
    SceneObject& crate = engine.Scenes().ActiveScene().CreateObject("Crate");
    crate.AddComponent<BoxCollider>(Vector3(1.0f, 1.0f, 1.0f));
    // Kinematic, so that the crate stays where it is put and does not fall during the wait.
    crate.AddComponent<Rigidbody>().SetKinematic(true);
    Place(crate, FinishAt() + Vector3(0.0f, 0.5f, 0.0f));
    // Longer than the 5 seconds from entry to panel, so an ending set off by the crate would show.
    StepSeconds(6.0);
    EXPECT_FALSE(Finish().isTriggered) << "not the player";
    EXPECT_TRUE(Lines("fade").empty());
    EXPECT_TRUE(Lines("hint_remove").empty());

    // Before any creature is dead: the volume does not wait for the announcement.
    PlacePlayer(FinishAt());
    // Read after the three frames of PlacePlayer, so the real entry may lie up to 0.05 s earlier.
    // That is why the panel time below has a tolerance of 0.1.
    const double reached = Now();
    EXPECT_TRUE(Finish().isTriggered);
    EXPECT_EQ(Lines("hint_remove"), std::vector<std::string>{"hint_remove FinishPoint"});
    PlacePlayer(FinishAt() + Vector3(0.0f, 0.0f, 10.0f));
    PlacePlayer(FinishAt());
    // Going out and back took six frames, 0.1 s, so this ends about 4.9 s after `reached`, just
    // short of the panel at 5. The next 0.3 s carries the test past it.
    StepSeconds(4.8);
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(Active("HUD/FadeImage")) << "the screen fades to black";
    StepSeconds(0.3);
    EXPECT_TRUE(PanelOpen());
    EXPECT_FALSE(Active("HUD/FadeImage")) << "the black is taken away from over the panel";
    EXPECT_EQ(Lines("fade"), std::vector<std::string>{"fade in 5.00"}) << "the second entry is ignored";
    EXPECT_NEAR(After(reached, "panel LevelComplete 1"), 5.0, 0.1);
    EXPECT_EQ(Lines("panel").size(), 1u);
    EXPECT_EQ(Lines("unlock").size(), 0u) << "the last level unlocks nothing";
    EXPECT_FALSE(Obj("HUD/LevelCompletePanel/Window/NextBtn")->GetComponent<Button>()->Interactable());
}

TEST_F(Story, TheFinishRoutineSpeaksTwiceThenMarksTheFinishPoint) {
    Play(9);
    StepSeconds(0.5);
    events.clear();
    const double started = Now();
    // Called directly, so the routine is timed without a creature having to die first.
    Finish().ReachFinishPoint();
    StepSeconds(16.1);
    EXPECT_NEAR(After(started, Line(SubtitleManager::HeDidNotSaw())), 9.0, 0.05);
    // The second line, the marker and its showing are due together, 7 seconds after the first
    // line.
    EXPECT_NEAR(After(started, Line(SubtitleManager::StayNearBoneFire())), 16.0, 0.05);
    EXPECT_NEAR(After(started, "hint_add FinishPoint 1"), 16.0, 0.05);
    EXPECT_NEAR(After(started, "hint_show FinishPoint"), 16.0, 0.05);
    EXPECT_TRUE(Obj("Level9/Props/LevelFinishTrigger")->ActiveInHierarchy());
}

TEST_F(Story, WithTheMusicSwitchOffTheStoryIsSilentButGoesOn) {
    struct Case {
        int level;
        const char* line; ///< a line the story still shows
        double panelAt;   ///< seconds after the action
    };
    const Case cases[] = {{2, SubtitleManager::UselessRadio(), 7.0},
                          {8, SubtitleManager::HelpIsComing(), 21.0},
                          {4, SubtitleManager::IWillRest(), 7.0},
                          {6, nullptr, 14.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        AudioManager::IsMusicOn = true;
        Again(c.level);
        StepSeconds(0.5);
        // Switched off after the level has started, so the objects have to heed the switch at the
        // moment they would play.
        AudioManager::IsMusicOn = false;
        // Moved before the clock is read, so the key alone starts the timed sequence.
        if (c.level == 6) PlacePlayer(WhistleAt());
        events.clear();
        const double acted = Now();
        if (c.level == 4) {
            Hold(Items::DeadBird);
            Fire().OnInteract();
        } else if (c.level == 6) {
            Press("E");
        } else {
            TheRadio().OnInteract();
        }
        StepSeconds(c.panelAt + 0.2);
        // The whistle's own clip is not in this list, so level 6 may still sound it. The search
        // finds a name anywhere in the line.
        for (const char* clip : {"RadioNotWorking", "RadioWorking", "BoneFire", "WickmawAwake"})
            for (const std::string& sound : Lines("sound"))
                EXPECT_EQ(sound.find(clip), std::string::npos) << sound;
        // Level 6 has no line to check, and a string cannot be built from its null pointer.
        if (c.line) {
            EXPECT_NE(Find(Line(c.line)), nullptr);
        }
        EXPECT_NEAR(After(acted, "panel LevelComplete 1"), c.panelAt, 0.1);
    }
}

TEST_F(Story, TheStoryWaitsStandStillWhileTheGameIsFrozen) {
    struct Case {
        int level;
        const char* late;  ///< what the wait holds back
        double dueAfter;   ///< game seconds after the action
    };
    const Case cases[] = {{8, "panel LevelComplete 1", 21.0},
                          {6, "sound WickmawAwake MonsterRoar 0", 6.0},
                          {9, "hint_add FinishPoint 1", 16.0},
                          {4, "panel LevelComplete 1", 7.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Again(c.level);
        StepSeconds(0.5);
        if (c.level == 6) PlacePlayer(WhistleAt());
        const double acted = Now();
        const double clock = engine.Time().UnscaledTime();
        if (c.level == 8) {
            TheRadio().OnInteract();
        } else if (c.level == 6) {
            Press("E");
        } else if (c.level == 9) {
            Finish().ReachFinishPoint();
        } else {
            Hold(Items::DeadBird);
            Fire().OnInteract();
        }
        // Nothing awaited is lost here, as the earliest event in the table is due 6 seconds after
        // the action.
        events.clear();
        StepSeconds(1.0);
        PausedFor(30.0);
        EXPECT_EQ(Find(c.late), nullptr) << "held back while frozen";
        // With the second played before the pause, this goes one game second past the due time.
        StepSeconds(c.dueAfter);
        const Event* late = Find(c.late);
        ASSERT_NE(late, nullptr);
        EXPECT_NEAR(late->gt - acted, c.dueAfter, 0.05) << "in game time";
        // In level 6 the roar is due after 6 game seconds, so about 36 pass on the unscaled clock;
        // the bound of 35 leaves a second to spare.
        EXPECT_GT(late->t - clock, c.dueAfter + 29.0) << "the frozen half minute came in between";
    }
}
