/*
 * Drives the hut scare of level 5 from the player's entry, through the reveal by the door, to the
 * fleeing decor and the completion panel. The fixture registers the scene builder, and PlayLevel5
 * loads the level and fills the door, decor and player pointers that the helpers dereference, so
 * it comes first. Tests then pose the player by hand, call the trigger or the decor directly and
 * step the engine. Results are read from component state and from the recorded event lines, whose
 * game times give the delays.
 */
#include "scenes/LevelFlowFixture.h"

#include "creatures/DecorAI.h"
#include "creatures/DoorJumpScare.h"
#include "level/HintManager.h"
#include "level/SubtitleManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/ui/Button.h"
#include "scenes/desert/DesertKit.h"
#include "scenes/desert/HutScare.h"

namespace {
// The level flow's bare gameplay scene with the hut's scare authored into it. Tests place the player
// and the decor themselves; nothing moves them (the fixture's player has no controller).
class Scare : public LevelFlowFixture {
protected:
    Scare() {
        // The session's row is read inside the builder, not at registration, so each load casts
        // the roles for the level being played at that moment.
        engine.Scenes().Register("GamePlay", [this](Scene& s) {
            Build(s);
            ClipTable::Fill(*Root(s, "AudioClipSources")->GetComponent<AudioClipSources>(),
                            ClipTable::Library(engine),
                            {"Whisper", "WhisperStop", "DecorShowUp", "DecorSwing", "DecorFlee"});
            DesertKit kit(s);
            // The names and parents used here have to agree with the paths the tests look up:
            // kDecor starts at "Desert", and the door is sought under "Level5/Props".
            HutScare::Build(kit, s.CreateObject("Desert"),
                            Root(s, "Level5")->GetTransform().Find("Props")->GetObject());
            CastStoryRoles(s, LevelSession::Of(engine).Row().story, LevelSession::Of(engine));
        });
    }
    // Looks at root objects alone and returns the first match. Callers dereference the result
    // straight away, so the name must belong to a root that Build has already made.
    static SceneObject* Root(Scene& s, const std::string& name) {
        for (SceneObject* root : s.RootObjects())
            if (root->Name() == name) return root;
        return nullptr;
    }

    /// Level 5 started and its props' first frame run.
    void PlayLevel5() {
        Play(5);
        Step();
        // These pointers belong to the scene just loaded, so they are fetched again on each call.
        // The loop over viewing angles relies on that.
        door = Obj("Level5/Props/DoorJumpScare")->GetComponent<DoorJumpScare>();
        decor = Obj(kDecor)->GetComponent<DecorAI>();
        player = Obj("Player");
    }
    /// The player stands at `at` looking along yaw and pitch (degrees).
    void Stand(const Vector3& at, float yaw, float pitch = 0.0f) {
        player->GetTransform().SetPosition(at);
        // Euler takes the pitch first while this helper takes the yaw first. Yaw 90 faces +X, yaw
        // 270 faces -X, and a negative pitch looks up.
        player->GetTransform().SetRotation(Quaternion::Euler(pitch, yaw, 0.0f));
    }
    // Calls the trigger handler directly, so no physical contact is needed and the player may
    // stand anywhere. A test can therefore pair an entry with whatever distance to the decor it
    // wants.
    void Enter() { door->OnTriggerEnter(*player->GetComponent<ItemHolder>()); }
    AudioSource& DoorSource() { return *door->GetComponent<AudioSource>(); }
    AudioSource& DecorSource() { return *decor->GetComponent<AudioSource>(); }
    ClipPlayer& DecorClips() { return *decor->GetComponent<ClipPlayer>(); }
    bool Shown(const std::string& path) { return Obj(path)->ActiveSelf(); }
    // Goes by child index, so the figure must stay the first child of the decor.
    bool FigureShown() const { return decor->GetTransform().GetChild(0)->GetObject().ActiveSelf(); }
    // Compares whole lines, so an event with any other trailing argument is not counted.
    int Count(const std::string& line) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.line == line; }));
    }
    /// Game time of the first event `line`; -1 when none.
    double At(const std::string& line) const {
        // The -1 makes a missing line fail the timing checks: with a start time of 2.0 the
        // difference is -3, far from an expected 7.
        const Event* e = Find(line);
        return e ? e->gt : -1.0;
    }
    /// Parks the decor at the scene root somewhere simple, so distances to it are exact.
    void PlaceDecor() {
        // Taking the decor out of the tree also means the path kDecor no longer leads to it. After
        // this call it has to be reached through the `decor` pointer.
        decor->GetTransform().SetParent(nullptr);
        decor->GetTransform().SetPosition(kDecorAt);
    }

    static constexpr Vector3 kDecorAt{100.0f, 3.0f, 0.0f};
    /// A line's delay counts the frame it was asked for in.
    static constexpr double kFrame = 1.0 / 60.0 + 1e-6;
    static constexpr const char* kDecor = "Desert/DeadTree/DecorAI";
    DoorJumpScare* door = nullptr;
    DecorAI* decor = nullptr;
    SceneObject* player = nullptr;
};
} // namespace

TEST_F(Scare, OnlyThePlayersFirstEntryStopsTheWhisperAndShowsThePiece) {
    PlayLevel5();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(DoorSource().IsPlaying());
    EXPECT_TRUE(DoorSource().Loop());
    EXPECT_EQ(DoorSource().Clip()->Name(), "Whisper");
    EXPECT_EQ(Count("hint_add Whispers 0"), 1);
    EXPECT_FALSE(Shown("Level5/Props/DoorJumpScare/DecorLight")) << "the first child starts hidden";
    EXPECT_FALSE(Shown("Level5/Props/DoorJumpScare/ScaryDecor"));

    SceneObject& stranger = engine.Scenes().ActiveScene().CreateObject("Stranger");
    // The handler gets a component of an untagged object. Whisper, hint and hidden piece must all
    // stay as they were, which shows that entry is judged by the tag and not by the call itself.
    door->OnTriggerEnter(stranger.AddComponent<AudioSource>());
    Step();
    EXPECT_FALSE(door->EnteredHut()) << "only the tag \"Player\" counts";
    EXPECT_TRUE(DoorSource().IsPlaying());
    EXPECT_FALSE(Shown("Level5/Props/DoorJumpScare/ScaryDecor"));
    EXPECT_EQ(Lines("hint_remove").size(), 0u);

    Enter();
    Step();
    // The repeated entry comes a frame after the first, when the scare is already under way. The
    // counts of exactly one below would become two if entering were not latched.
    Enter();
    Step();
    EXPECT_TRUE(door->EnteredHut());
    EXPECT_FALSE(DoorSource().IsPlaying());
    EXPECT_TRUE(Shown("Level5/Props/DoorJumpScare/DecorLight"));
    EXPECT_TRUE(Shown("Level5/Props/DoorJumpScare/ScaryDecor"));
    EXPECT_EQ(Count("sound WhisperStop SFX-Source 1"), 1) << "the second entry does nothing";
    EXPECT_EQ(Lines("hint_remove"), std::vector<std::string>{"hint_remove Whispers"});
    EXPECT_EQ(Lines("scare").size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
    // the line is left free.
    EXPECT_EQ(Lines("scare")[0].rfind("scare entered", 0), 0u);
}

// The view is compared with +X by its heading, without its pitch. Yaw 90 with pitch -75 points 75
// degrees away from +X in space, yet counts as seen because its heading is exactly +X.
TEST_F(Scare, TheScareNeedsTheHutAndAViewStrictlyWithinTenDegreesOfPlusX) {
    struct Case {
        bool entered;
        float yaw;
        float pitch;
        bool seen;
    };
    const Case cases[] = {
        {false, 90.0f, 0.0f, false}, // facing +X from outside: not yet
        {true, 80.0f, 0.0f, false},  // exactly 10 degrees
        {true, 100.0f, 0.0f, false}, // exactly 10 degrees the other way
        {true, 80.1f, 0.0f, true},   // 9.9 degrees
        {true, 99.9f, 0.0f, true},   // 9.9 degrees the other way
        {true, 90.0f, -75.0f, true}, // looking up
        {true, 90.0f, 80.0f, true},  // looking down at the floor
        {true, 80.0f, 60.0f, false}, // the pitch does not bring 10 degrees inside
        {true, 270.0f, 0.0f, false}, // -X
        {true, 0.0f, 0.0f, false},   // +Z, the doorway's side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw) + " pitch " + std::to_string(c.pitch));
        // Find searches the whole list, so a DecorShowUp left by an earlier case would make a
        // later unseen case fail.
        events.clear();
        PlayLevel5();
        Stand(Vector3::Zero, c.yaw, c.pitch);
        if (c.entered) Enter();
        Step(3);
        EXPECT_EQ(door->HasSeenGhost(), c.seen);
        EXPECT_EQ(Find("sound DecorShowUp SFX-Source 1") != nullptr, c.seen);
    }
}

TEST_F(Scare, FacingPlusXJerksThePieceRoundAndHandsOverToTheSwingingDecor) {
    PlayLevel5();
    PlaceDecor();
    // Twenty units is beyond the decor's settling distance of seven, so it goes on swinging once
    // it starts. Yaw 270 faces away from the piece's direction, so entering alone must not trigger
    // the reveal.
    Stand(kDecorAt + Vector3(20.0f, 0.0f, 0.0f), 270.0f);
    Enter();
    Step();
    EXPECT_FALSE(door->HasSeenGhost());
    Stand(kDecorAt + Vector3(20.0f, 0.0f, 0.0f), 90.0f);
    Step();
    ASSERT_TRUE(door->HasSeenGhost());
    // Taken right after the step that noticed the view. The first subtitle must carry exactly this
    // time, so it has to be requested in that same frame, and the later line is measured from here
    // too.
    const double seen = engine.Time().Time();
    EXPECT_NE(Find("sound DecorShowUp SFX-Source 1"), nullptr);
    EXPECT_EQ(At("subtitle " + std::string(SubtitleManager::WoodenPieceByDoor())), seen);
    EXPECT_FALSE(FigureShown());

    const Quaternion pose = Obj("Level5/Props/DoorJumpScare/DecorNewPos")->GetTransform().Rotation();
    SceneObject* piece = Obj("Level5/Props/DoorJumpScare/ScaryDecor");
    // The two waits bracket the end of the turn: 0.05 s before it the piece is still more than 1
    // degree off the pose, and 0.05 s after it the piece has arrived and is hidden.
    StepSeconds(DoorJumpScare::kJerkSeconds - 0.05);
    EXPECT_TRUE(piece->ActiveSelf()) << "still turning";
    EXPECT_GT(Quaternion::Angle(piece->GetTransform().Rotation(), pose), 1.0f);
    StepSeconds(0.1);
    EXPECT_LT(Quaternion::Angle(piece->GetTransform().Rotation(), pose), 0.01f) << "ends on the pose";
    EXPECT_FALSE(piece->ActiveSelf());
    EXPECT_FALSE(Shown("Level5/Props/DoorJumpScare/DecorLight"));

    EXPECT_TRUE(FigureShown());
    EXPECT_TRUE(DecorClips().IsPlaying(DecorAI::animSwing));
    EXPECT_TRUE(DecorSource().IsPlaying());
    EXPECT_TRUE(DecorSource().Loop());
    EXPECT_FLOAT_EQ(DecorSource().Volume(), 0.15f);
    EXPECT_EQ(DecorSource().Clip()->Name(), "DecorSwing");

    // By now kJerkSeconds + 5.05 s have passed since the reveal, so a line due 5 s after it has
    // been recorded.
    StepSeconds(5.0);
    EXPECT_NEAR(At("subtitle " + std::string(SubtitleManager::NeedToInvestigate())) - seen, 5.0, kFrame);
    EXPECT_TRUE(DecorSource().IsPlaying()) << "20 units away it keeps swinging";
}

// The moving decor's hint marks the hanging figure: it waits while only the bare tree is there, and the button
// offers it once the figure swings.
TEST_F(Scare, TheDecorsHintWaitsForTheFigureAndMarksIt) {
    PlayLevel5();
    PlaceDecor();
    Stand(kDecorAt + Vector3(20.0f, 0.0f, 0.0f), 270.0f);
    Enter();
    Step();
    HintManager::Instance()->Show();
    EXPECT_EQ(Find("hint_show MovingDecor"), nullptr) << "no figure yet to point at";
    Stand(kDecorAt + Vector3(20.0f, 0.0f, 0.0f), 90.0f);
    StepSeconds(DoorJumpScare::kJerkSeconds + 0.1);
    ASSERT_TRUE(FigureShown());
    EXPECT_TRUE(Obj("HUD/MobileControls/HintBtn")->GetComponent<Button>()->Interactable());
    HintManager::Instance()->Show();
    // Find was null after the first Show, so a match here can only come from this second one.
    EXPECT_NE(Find("hint_show MovingDecor"), nullptr);
    // Searched from the decor itself, since PlaceDecor has moved it out of the tree.
    const Transform* figure = decor->GetTransform().Find("Swing/Body/Torso");
    ASSERT_NE(figure, nullptr);
    const SceneObject* torso = &figure->GetObject();
    ASSERT_NE(torso->GetComponent<OffscreenIndicatorTarget>(), nullptr) << "the marker sits on the figure";
    EXPECT_TRUE(torso->GetComponent<OffscreenIndicatorTarget>()->Enabled());
}

// Follows the decor's whole run without the door: swing, settle, flee, two subtitles and the
// panel. The later times are all measured from the frame in which it settles.
TEST_F(Scare, TheDecorSettlesAtSevenUnitsThenFleesAndTheLevelCompletesNineteenSecondsOn) {
    PlayLevel5();
    PlaceDecor();
    Stand(kDecorAt + Vector3(7.01f, 0.0f, 0.0f), 270.0f);
    decor->PlayScareAnim();
    StepSeconds(1.0);
    EXPECT_TRUE(DecorSource().IsPlaying()) << "7.01 units keeps it swinging";
    EXPECT_TRUE(DecorClips().IsPlaying(DecorAI::animSwing));
    EXPECT_EQ(Lines("hint_remove").size(), 0u);

    // 107 and 100 are both exact as floats, so the distance is exactly 7 and the limit itself is
    // shown to count as near.
    Stand(kDecorAt + Vector3(7.0f, 0.0f, 0.0f), 270.0f);
    Step();
    const double settled = engine.Time().Time();
    // The player never entered the hut here, so the whisper's hint was not removed and the decor's
    // is the sole removal.
    EXPECT_EQ(Lines("hint_remove"), std::vector<std::string>{"hint_remove MovingDecor"});
    EXPECT_FALSE(DecorSource().IsPlaying());
    EXPECT_EQ(DecorClips().CurrentClipName(), DecorAI::animNormal);
    EXPECT_TRUE(DecorClips().IsCrossFading());

    // Walking away again changes nothing: it is past its swing.
    Stand(kDecorAt + Vector3(30.0f, 0.0f, 0.0f), 270.0f);
    StepSeconds(DecorAI::kSettleSeconds + 0.05);
    EXPECT_EQ(DecorClips().CurrentClipName(), DecorAI::animFlee);
    // Swing and flee share one audio source. The swing left it looping at volume 0.15, so both
    // settings have to be changed for the flee sound to play once at full volume.
    EXPECT_FALSE(DecorSource().Loop());
    EXPECT_FLOAT_EQ(DecorSource().Volume(), 1.0f);
    EXPECT_EQ(DecorSource().Clip()->Name(), "DecorFlee");

    // Together with the wait above this makes kSettleSeconds + 16.05 s since settling, so the
    // panel at 19 s is reached as long as kSettleSeconds is at least 2.95.
    StepSeconds(16.0);
    EXPECT_NEAR(At("subtitle " + std::string(SubtitleManager::IAmAfraid())) - settled, 3.0 + 4.0, kFrame);
    EXPECT_NEAR(At("subtitle " + std::string(SubtitleManager::JustANightmare())) - settled, 15.0, kFrame);
    EXPECT_NEAR(At("panel LevelComplete 1") - settled, 19.0, kFrame);
    EXPECT_EQ(Count("panel LevelComplete 1"), 1);
}

// No Step follows PlayScareAnim, so the distance check has to happen inside that call. At 2 units
// the swing sound must already be stopped when it returns.
TEST_F(Scare, ThePlayerAlreadyNearSettlesTheDecorInTheFrameItStarts) {
    PlayLevel5();
    PlaceDecor();
    Stand(kDecorAt + Vector3(0.0f, 0.0f, 2.0f), 0.0f);
    decor->PlayScareAnim();
    // Asserted rather than expected, because the next line dereferences the result.
    ASSERT_NE(Find("hint_remove MovingDecor"), nullptr);
    EXPECT_EQ(Find("hint_remove MovingDecor")->gt, engine.Time().Time());
    EXPECT_FALSE(DecorSource().IsPlaying());
}

TEST_F(Scare, TheDecorIsInertBeforeLevelFiveAndGoneAfterIt) {
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Without this the hint added in level 5 would still be found in levels 6 to 9.
        events.clear();
        Play(level);
        Step();
        // The lookup must succeed in levels 6 to 9 as well, where the object exists but is
        // switched off.
        SceneObject* object = Obj(kDecor);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->ActiveSelf(), level <= 5);
        EXPECT_EQ(Find("hint_add MovingDecor 1") != nullptr, level == 5);
        if (level >= 5) continue;
        // Inert: it never swings, nor shows its figure.
        decor = object->GetComponent<DecorAI>();
        // Asks for the scare directly, which shows that the decor itself refuses in levels 1 to 4,
        // whoever calls it.
        decor->PlayScareAnim();
        StepSeconds(0.5);
        EXPECT_FALSE(FigureShown());
        EXPECT_FALSE(DecorSource().IsPlaying());
        EXPECT_TRUE(Lines("scare").empty());
    }
}
