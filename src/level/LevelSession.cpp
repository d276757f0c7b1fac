/*
 * Carries a level from its start to its end on the gameplay scene. Begin stores the stage and
 * either runs the cut-scene routine or goes straight to StartPlay; a cut-scene that ends or is
 * skipped joins the same StartPlay, which places the player and tells the listeners. Finish fixes
 * the outcome, tells the listeners, saves progress and then asks for the follow-up. The stage, the
 * routines and the delayed calls last as long as the scene, while the selected level and the
 * unlock count live in GameData.
 */
#include "level/LevelSession.h"

#include "core/GameData.h"
#include "core/PersistentDataManager.h"
#include "core/StoryRecord.h"
#include "level/AdRequests.h"
#include "level/CameraFadeX.h"
#include "level/GamePlayHandler.h"
#include "level/HudRequests.h"
#include "level/LevelData.h"
#include "level/LevelListener.h"
#include "level/LevelsManager.h"
#include "level/PlayClock.h"
#include "level/ReviewRequests.h"
#include "platform/anim/TimelineDirector.h"
#include "platform/render/Camera.h"
#include "platform/routine/Wait.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/SettingsSystem.h"

#include <algorithm>

LevelSession::LevelSession(Engine& engine) : m_engine(engine) {}

LevelSession& LevelSession::Of(Engine& engine) {
    return engine.Subsystems().Get<LevelSession>(engine);
}

GameData& LevelSession::Data() const {
    return m_engine.Assets().Get<GameData>();
}

int LevelSession::Level() const {
    return Data().SelectedLevel;
}

void LevelSession::Select(int level) {
    Data().SelectedLevel = level;
}

void LevelSession::SelectNext() {
    Data().SelectedLevel += 1;
}

const LevelTable::Row& LevelSession::Row() const {
    return LevelTable::Of(Level());
}

bool LevelSession::IsLastLevel() const {
    // With nine levels, level 8 gives 9 < 9, which is false, and level 9 gives 9 < 10, which is
    // true.
    return LevelTable::kLevels < Level() + 1;
}

bool LevelSession::NewLevelUnlocked() const {
    // With 3 levels unlocked, finishing level 3 gives 3 < 4 and unlocks the next, while replaying
    // level 2 gives 3 < 3 and unlocks nothing.
    return Data().LevelsUnlocked < Level() + 1;
}

void LevelSession::Complete(float delay) {
    if (delay > 0.0f) {
        // The call is tagged with this, so SceneUnloading can cancel it before it reaches Finish.
        m_engine.Invokes().Invoke([this] { Finish(); }, delay, this, m_sceneLife);
    } else {
        Finish();
    }
}

void LevelSession::Fail() {
    // Loops over a copy, because a listener may register or unregister from inside the callback,
    // which would invalidate iterators into m_listeners.
    for (LevelListener* listener : std::vector<LevelListener*>(m_listeners)) listener->Failed();
}

void LevelSession::Begin(GamePlayHandler& stage) {
    m_stage = &stage;
    SetTimelineCamActive(false);
    if (SceneObject* skip = stage.SkipButton.Get()) skip->SetActive(true);
    LevelsManager* levels = Levels();
    if (!levels) return;
    LevelData* level = levels->CurrentLevelData.Get();
    levels->ActiveProps();
    if (level && level->startingCutCam) {
        m_engine.Routines().Start(CutScene(), this, m_sceneLife);
    } else {
        StartPlay();
    }
}

Routine LevelSession::CutScene() {
    SetMobileControls(false);
    if (SceneObject* player = m_stage ? m_stage->Player.Get() : nullptr) player->SetActive(false);
    SetTimelineCamActive(true);
    float duration = 0.0f;
    if (LevelsManager* levels = Levels()) {
        levels->SetActiveTimelineObj(true);
        if (LevelData* level = levels->CurrentLevelData.Get())
            if (TimelineDirector* director = level->startingCutCam.Get()) duration = director->Duration();
    }
    // Wakes early so the fade ends with the cut-scene: for a 10 s timeline it waits 9.5 s, fades
    // for 0.5 s, then holds 1 s more, and play starts at about 11 s.
    co_await Wait::Seconds(duration - kCutFadeSeconds);
    if (CameraFadeX* fade = m_stage ? m_stage->fade.Get() : nullptr) fade->In(kCutFadeSeconds, false);
    co_await Wait::Seconds(kCutFadeSeconds + 1.0f);
    SetTimelineCamActive(false);
    if (LevelsManager* after = Levels()) after->SetActiveTimelineObj(false);
    StartPlay();
}

void LevelSession::SkipCutScene() {
    // Must come first: a cut-scene routine left waiting would later call StartPlay a second time.
    m_engine.Routines().StopAll(this);
    SetTimelineCamActive(false);
    if (LevelsManager* levels = Levels()) levels->SetActiveTimelineObj(false);
    StartPlay();
}

void LevelSession::StartPlay() {
    if (SceneObject* skip = m_stage ? m_stage->SkipButton.Get() : nullptr) skip->SetActive(false);
    if (CameraFadeX* fade = m_stage ? m_stage->fade.Get() : nullptr) fade->Out(kStartFadeSeconds, true);
    LevelsManager* levels = Levels();
    // SetPlayerPos also reactivates the player that CutScene switched off, so it runs before the
    // touch controls come on.
    if (SceneObject* player = m_stage ? m_stage->Player.Get() : nullptr; levels && player)
        levels->SetPlayerPos(*player);
    SetMobileControls(true);
    if (AdRequests* ads = AdRequests::Current()) ads->ShowBanner(true);
    Started();
}

LevelsManager* LevelSession::Levels() const {
    return m_stage ? m_stage->levels.Get() : nullptr;
}

void LevelSession::SetTimelineCamActive(bool active) const {
    if (Camera* cam = m_stage ? m_stage->TimelineCam.Get() : nullptr) cam->GetObject().SetActive(active);
}

void LevelSession::SetMobileControls(bool enabled) const {
    if (HudRequests* hud = HudRequests::Current()) hud->ShowMobileControls(enabled);
}

void LevelSession::Started() {
    m_engine.Trace().Emit("level", {{"number", Level()}});
    for (LevelListener* listener : std::vector<LevelListener*>(m_listeners)) listener->Started(Level());
}

void LevelSession::TrackPlayTime(PlayClock& clock) {
    m_clock = &clock;
}

void LevelSession::Leave() {
    if (PlayClock* clock = m_clock.Get()) clock->Bank();
}

void LevelSession::Finish() {
    GameData& data = Data();
    // Worked out before Unlock raises LevelsUnlocked, since NewLevelUnlocked would be false
    // afterwards. The last level is excluded because it has no next level to unlock.
    const LevelOutcome outcome{data.SelectedLevel, IsLastLevel(), !IsLastLevel() && NewLevelUnlocked()};
    for (LevelListener* listener : std::vector<LevelListener*>(m_listeners)) listener->Completed(outcome);
    m_engine.Trace().Emit("level_complete", {{"number", data.SelectedLevel}});
    if (outcome.lastLevel) StoryRecord::MarkFinished(SettingsSystem::Of(m_engine).Store());
    if (outcome.unlocked) Unlock(data);
    FollowUp();
}

void LevelSession::Unlock(GameData& data) {
    data.LevelsUnlocked = data.SelectedLevel + 1;
    m_engine.Trace().Emit("unlock", {{"levels", data.LevelsUnlocked}});
    if (PersistentDataManager* store = PersistentDataManager::Instance()) store->SaveData();
}

void LevelSession::FollowUp() const {
    if (Row().afterwards == LevelTable::Afterwards::Review) {
        if (ReviewRequests* review = ReviewRequests::Current()) review->AskForReview();
    } else if (AdRequests* ads = AdRequests::Current()) {
        ads->ShowMrec(false);
        ads->ShowInterstitial();
    }
}

void LevelSession::Listen(LevelListener& listener) {
    // Registering twice keeps one entry, so a listener hears each event once.
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end())
        m_listeners.push_back(&listener);
}

void LevelSession::StopListening(LevelListener& listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), &listener), m_listeners.end());
}

// Stops what would otherwise call Finish or StartPlay for a scene that is gone. Listeners stay
// registered across the change and have to leave through StopListening.
void LevelSession::SceneUnloading() {
    m_engine.Invokes().CancelAll(this);
    m_engine.Routines().StopAll(this);
    m_stage = nullptr;
    m_sceneLife = std::make_shared<int>(0);
}
