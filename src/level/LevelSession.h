#pragma once

#include "level/LevelEnds.h"
#include "level/LevelTable.h"
#include "platform/scene/EngineSubsystem.h"

#include <memory>
#include <vector>

class Engine;
class GameData;
class LevelListener;

/// The level being played and its progress rules: which level is selected (GameData.SelectedLevel),
/// that level's row of the level table, whether it is the last one and whether finishing it unlocks the
/// next. Story objects end the level through it; on completion it tells its listeners (the HUD shows the
/// panel), then unlocks and saves the next level when the highest unlocked one was finished, then asks for
/// what the row wants after the level (a review prompt or the panel adverts). A completion still waiting
/// for its delay is dropped when the scene goes.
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
    /// The player has control: traced as "level", and the listeners told.
    void Started();

    /// `listener` is told from now on, until it stops listening; not owned.
    void Listen(LevelListener& listener);
    void StopListening(LevelListener& listener);

    void SceneUnloading() override;

private:
    void Finish();
    void Unlock(GameData& data);
    void FollowUp() const;
    GameData& Data() const;

    Engine& m_engine;
    std::vector<LevelListener*> m_listeners;
    // Delayed completions live as long as this token; a scene change renews it.
    std::shared_ptr<int> m_sceneLife = std::make_shared<int>(0);
};
