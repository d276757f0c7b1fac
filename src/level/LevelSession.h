#pragma once

#include "level/LevelEnds.h"
#include "level/LevelTable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/EngineSubsystem.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <vector>

class Engine;
class GameData;
class GamePlayHandler;
class LevelListener;
class LevelsManager;
class PlayClock;

/// The level being played and its progress rules: which level is selected (GameData.SelectedLevel),
/// that level's row of the level table, whether it is the last one and whether finishing it unlocks the
/// next. Story objects end the level through it; on completion it tells its listeners (the HUD shows the
/// panel), then unlocks and saves the next level when the highest unlocked one was finished (after the last
/// level it marks the story finished in the store), then asks for
/// what the row wants after the level (a review prompt or the panel adverts). A completion still waiting
/// for its delay is dropped when the scene goes. It also starts the level on the gameplay scene's stage:
/// the opening cut-scene (skippable) or play at once, then the fade from black, the player placed and
/// active, the touch controls on and the banner asked for.
///
/// An engine subsystem: `LevelSession::Of(engine)`.
class LevelSession final : public EngineSubsystem, public LevelEnds {
public:
    explicit LevelSession(Engine& engine);
    static LevelSession& Of(Engine& engine);

    /// The selected level, counted from 1.
    int Level() const;
    /// The level to play next time the gameplay scene loads.
    void Select(int level);
    /// The level after this one (in memory only; nothing is saved).
    void SelectNext();
    /// The selected level's row.
    const LevelTable::Row& Row() const;
    /// No level follows the selected one.
    bool IsLastLevel() const;
    /// The selected level is the highest unlocked one: finishing it unlocks the next.
    bool NewLevelUnlocked() const;

    void Complete(float delay) override;
    void Fail() override;
    /// The level start on `stage` (the gameplay handler's Start, after the level set-up): the cut-scene
    /// camera off, the skip button up, the level's props on, then its opening cut-scene or play at once.
    void Begin(GamePlayHandler& stage);
    /// Ends the opening cut-scene at once and starts play.
    void SkipCutScene();
    /// The player has control: traced as "level", and the listeners told.
    void Started();
    /// The clock of the level's time played; handed in when the scene is built, not owned.
    void TrackPlayTime(PlayClock& clock);
    /// The player leaves the level (for the next one, a restart or the menu): the time played in it is
    /// added to the stored total.
    void Leave();

    /// Seconds of the fade to black at the end of a cut-scene, and of the fade from black at the start.
    static constexpr float kCutFadeSeconds = 0.5f;
    static constexpr float kStartFadeSeconds = 1.0f;

    /// `listener` is told from now on, until it stops listening; not owned.
    void Listen(LevelListener& listener);
    void StopListening(LevelListener& listener);

    void SceneUnloading() override;

private:
    /// Plays the level's cut-scene, fades to black over its last half second, then starts play.
    Routine CutScene();
    void StartPlay();
    LevelsManager* Levels() const;
    void SetTimelineCamActive(bool active) const;
    void SetMobileControls(bool enabled) const;
    void Finish();
    void Unlock(GameData& data);
    void FollowUp() const;
    GameData& Data() const;

    Engine& m_engine;
    std::vector<LevelListener*> m_listeners;
    Ref<GamePlayHandler> m_stage;
    Ref<PlayClock> m_clock;
    // Delayed completions live as long as this token; a scene change renews it.
    std::shared_ptr<int> m_sceneLife = std::make_shared<int>(0);
};
