/*
 * Checks the order in which a level session reports and acts when a level starts, fails, completes
 * or is left. A recorder stands in for the panel, the ads and the rating prompt, and writes into
 * the same log as the trace listener, so calls and trace events can be compared as one sequence.
 * Tests choose a level and the highest unlocked one, call the session, then compare the log and
 * the saved data.
 */
#include "EngineFixture.h"

#include "core/GameData.h"
#include "core/PersistentDataManager.h"
#include "core/StoryRecord.h"
#include "level/AdRequests.h"
#include "level/LevelListener.h"
#include "level/LevelSession.h"
#include "level/PlayClock.h"
#include "level/ReviewRequests.h"
#include "platform/store/SettingsSystem.h"

#include <string>
#include <vector>

namespace {
// Records what the session tells and asks for, with the trace events in between, in one list.
struct Recorder final : LevelListener, AdRequests, ReviewRequests {
    // Keeps a reference, so the log has to outlive the recorder. It does in the fixture below,
    // where the log belongs to the base class and is built first and destroyed last.
    explicit Recorder(CallLog& log) : calls(log) {}
    void Started(int level) override { calls.Add("started " + std::to_string(level)); }
    void Completed(const LevelOutcome& o) override {
        calls.Add("completed " + std::to_string(o.level) + (o.lastLevel ? " last" : "") + (o.unlocked ? " unlocks" : ""));
    }
    void Failed() override { calls.Add("failed"); }
    // The argument is not logged, so a call with true and one with false look the same in the
    // list.
    void ShowBanner(bool) override { calls.Add("banner"); }
    void ShowMrec(bool) override { calls.Add("mrec"); }
    void ShowInterstitial() override { calls.Add("interstitial"); }
    void AskForReview() override { calls.Add("review"); }
    CallLog& calls;
};

class Session : public EngineFixture {
protected:
    Session() : recorder(log) {
        engine.Trace().AddListener([this](const TraceEvent& e) { log.Add(e.kind); });
        LoadAndStep("GamePlay", [](Scene& s) {
            s.CreateObject("Ground");
            s.CreateObject("PersistentDataManager").AddComponent<PersistentDataManager>();
        });
        AdRequests::Register(recorder);
        ReviewRequests::Register(recorder);
        session().Listen(recorder);
    }
    ~Session() override {
        // The recorder is a member and is destroyed after this body, so it has to be taken off all
        // three lists here, before they could call a dead object.
        session().StopListening(recorder);
        AdRequests::Unregister(recorder);
        ReviewRequests::Unregister(recorder);
    }
    LevelSession& session() { return LevelSession::Of(engine); }
    GameData& Data() { return engine.Assets().Get<GameData>(); }
    void Play(int level, int unlocked) {
        session().Select(level);
        Data().LevelsUnlocked = unlocked;
        // Cleared last, so whatever selecting the level logged does not appear in the comparison.
        log.calls.clear();
    }
    Recorder recorder;
};

struct Finish {
    int level, unlocked;
    std::vector<std::string> told;
    int unlockedAfter;
};
} // namespace

// The panel is told first, then the finish is traced, the next level unlocked when the highest was just
// finished (after the last, the story marked finished), and what the row wants afterwards asked for: the
// rating prompt after levels 4 and 9.
TEST_F(Session, ACompletionTellsThePanelThenUnlocksThenAsksForWhatFollows) {
    // Level 3 with 3 unlocked raises the highest to 4; level 2 with 4 unlocked changes nothing and
    // saves nothing. Level 9 saves without an unlock line and stays at 9.
    const Finish cases[] = {
        {3, 3, {"completed 3 unlocks", "level_complete", "unlock", "save", "mrec", "interstitial"}, 4},
        {2, 4, {"completed 2", "level_complete", "mrec", "interstitial"}, 4},
        {4, 4, {"completed 4 unlocks", "level_complete", "unlock", "save", "review"}, 5},
        {9, 9, {"completed 9 last", "level_complete", "save", "review"}, 9},
    };
    for (const Finish& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Play(c.level, c.unlocked);
        // A delay of zero completes within the call, so no step is needed before comparing.
        session().Complete(0.0f);
        EXPECT_EQ(log.calls, c.told);
        EXPECT_EQ(Data().LevelsUnlocked, c.unlockedAfter);
    }
}

TEST_F(Session, ADelayedCompletionWaitsInGameTimeAndGoesWithTheScene) {
    Play(2, 2);
    session().Complete(7.0f);
    // 6.9 seconds stay just short of the 7.0 asked for. After the frozen second, 0.2 more make 7.1
    // and the completion comes.
    StepSeconds(6.9);
    EXPECT_FALSE(log.Has("level_complete"));
    engine.Time().SetTimeScale(0.0f);
    StepSeconds(1.0);
    EXPECT_FALSE(log.Has("level_complete")) << "frozen game time holds it";
    engine.Time().SetTimeScale(1.0f);
    StepSeconds(0.2);
    EXPECT_TRUE(log.Has("completed 2 unlocks"));

    Play(2, 2);
    session().Complete(1.0f);
    // Replacing the scene drops the waiting completion: the 2.0 seconds that follow are longer
    // than its 1.0 delay, yet nothing is finished or unlocked.
    LoadAndStep("Other", [](Scene& s) { s.CreateObject("Ground"); });
    StepSeconds(2.0);
    EXPECT_FALSE(log.Has("level_complete"));
    EXPECT_EQ(Data().LevelsUnlocked, 2);
}

TEST_F(Session, FailStartAndNextReachTheListenersAndTheSelection) {
    Play(6, 6);
    session().Fail();
    session().Started();
    session().StopListening(recorder);
    session().Fail();
    // The second Fail comes after StopListening and leaves no entry. The start is traced before
    // the listeners are told.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"failed", "level", "started 6"}));
    session().SelectNext();
    EXPECT_EQ(Data().SelectedLevel, 7);
    // Compares addresses, so the session has to hand out the table's own row for level 7, not a
    // copy.
    EXPECT_EQ(&session().Row(), &LevelTable::Of(7));
}

// Leaving the level stores the time played in it, once; the clock it was handed goes on from zero.
TEST_F(Session, LeavingStoresTheTimePlayedOnce) {
    PlayClock& clock = engine.Scenes().ActiveScene().CreateObject("Clock").AddComponent<PlayClock>();
    session().TrackPlayTime(clock);
    StepSeconds(2.0);
    SettingsStore& store = SettingsSystem::Of(engine).Store();
    EXPECT_EQ(StoryRecord::Load(store).SecondsPlayed, 0.0) << "nothing stored while the level goes on";
    session().Leave();
    const double stored = StoryRecord::Load(store).SecondsPlayed;
    EXPECT_NEAR(stored, 2.0, 0.05);
    session().Leave();
    // The record is loaded from the store again, and exact equality shows that the second Leave
    // added nothing, not even a fraction of a second.
    EXPECT_EQ(StoryRecord::Load(store).SecondsPlayed, stored);
}
